#include "platform/account_name.h"

#include <pwd.h>
#include <unistd.h>

#include <QByteArray>

QString AccountFullName() {
  if (const passwd* entry = getpwuid(getuid())) {
    // The comment field may carry office and telephone after the name, separated by commas.
    const QString gecos = QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : "");
    const QString name = gecos.section(QLatin1Char(','), 0, 0).trimmed();
    if (!name.isEmpty()) return name;
    if (entry->pw_name && *entry->pw_name) return QString::fromLocal8Bit(entry->pw_name);
  }
  return QString::fromLocal8Bit(qgetenv("USER"));
}
