/*
 * Checks a typed file name for forms that lead out of the project's folder, words why it cannot be
 * used, and forms a page's working-copy path.
 */
#include "core/file_names.h"

bool NamesAFolder(const QString& name) {
  return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
         name == QLatin1String(".") || name == QLatin1String("..");
}

QString NewFileNameProblem(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("The new name is empty");
  if (NamesAFolder(name))
    return QStringLiteral("The new name ") + name + QStringLiteral(" names a folder");
  return QString();
}

QString WorkingCopyOf(const QString& path) { return path + QLatin1Char('_'); }
