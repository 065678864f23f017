#pragma once

#include <QString>

class IniFile;

// What a project's PROJECT.INI says about reaching its site beyond the address, the
// directory and the login: the protocol, whether only encrypted protocols may be used, the
// certificate authority of a server with a certificate of its own and the SSH key to log
// in with. Each has a key of its own, so a build that does not know them reads the file as
// before.
struct SiteConnection {
  QString Protocol;  // as stored: "ftp", "ftpes", "ftps", "sftp"; empty is plain FTP
  bool RequireEncryption = false;
  QString CaFile;
  QString PrivateKeyFile;

  static SiteConnection Read(const IniFile& settings);
  bool Write(IniFile& settings, QString* error) const;
  // A file named relative to the project folder, as a full path; empty stays empty.
  static QString InProject(const QString& projectDir, const QString& file);
};
