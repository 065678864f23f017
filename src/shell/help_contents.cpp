/*
 * Checks that the help page exists, then passes its file URL to the caller's opener; either
 * failure is reported and returns false.
 */
#include "shell/help_contents.h"

#include <QFileInfo>

#include "platform/prompts.h"

bool ShowHelpContents(const QString& programDir, Prompts& ask,
                      const std::function<bool(const QUrl&)>& openUrl) {
  // Plain concatenation: programDir must already end with a separator.
  const QString path = programDir + QStringLiteral("help/index.html");
  if (!QFileInfo(path).isFile()) {
    ask.Fail(QStringLiteral("The help file %1 could not be found.").arg(path));
    return false;
  }
  if (!openUrl(QUrl::fromLocalFile(path))) {
    ask.Fail(QStringLiteral("The help file %1 could not be opened in your browser.").arg(path));
    return false;
  }
  return true;
}
