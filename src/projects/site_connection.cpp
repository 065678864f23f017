/*
 * Reads and writes a project's connection settings as four keys of the PROJECT section of an
 * IniFile, and turns a file name stored relative to the project folder into a full path. Read
 * trims the protocol and turns the stored encryption text into a flag. Write stores the flag as
 * "1" or "0" and stops at the first write that fails, so the keys after it stay unwritten.
 */
#include "projects/site_connection.h"

#include <QDir>

#include "platform/ini_file.h"

namespace {
const QString Section = QStringLiteral("PROJECT");
const QString ProtocolKey = QStringLiteral("Protocol");
const QString RequireKey = QStringLiteral("RequireEncryption");
const QString CaKey = QStringLiteral("CAFile");
const QString KeyFileKey = QStringLiteral("PrivateKeyFile");
}  // namespace

SiteConnection SiteConnection::Read(const IniFile& settings) {
  SiteConnection connection;
  connection.Protocol = settings.ReadString(Section, ProtocolKey, QString()).trimmed();
  // For example "yes", "1" or " TRUE " all require encryption; only an empty value, "0" or any
  // casing of "false" turn it off.
  const QString require = settings.ReadString(Section, RequireKey, QString()).trimmed();
  // Anything but a plain "no" keeps the stricter rule.
  connection.RequireEncryption = !require.isEmpty() && require != QLatin1String("0") &&
                                 require.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
  connection.CaFile = settings.ReadString(Section, CaKey, QString());
  connection.PrivateKeyFile = settings.ReadString(Section, KeyFileKey, QString());
  return connection;
}

bool SiteConnection::Write(IniFile& settings, QString* error) const {
  return settings.WriteString(Section, ProtocolKey, Protocol, error) &&
         settings.WriteString(Section, RequireKey,
                              RequireEncryption ? QStringLiteral("1") : QStringLiteral("0"),
                              error) &&
         settings.WriteString(Section, CaKey, CaFile, error) &&
         settings.WriteString(Section, KeyFileKey, PrivateKeyFile, error);
}

QString SiteConnection::InProject(const QString& projectDir, const QString& file) {
  // QDir::absoluteFilePath keeps an absolute name unchanged, so "ca.pem" in folder "C:/site"
  // becomes "C:/site/ca.pem" while "C:/keys/ca.pem" stays as it is.
  return file.isEmpty() ? QString() : QDir(projectDir).absoluteFilePath(file);
}
