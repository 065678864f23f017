/*
 * Starts one of the two configured external browsers on a newly written preview of the open page,
 * and keeps the Page menu's browser items in step with the settings. Each menu handler first shows
 * the refresh helper note, whose result is stored back into Settings.BrowserRefresh, and then
 * calls LaunchBrowser with that browser's path and prefix flag. LaunchBrowser writes the preview
 * file through the previewer and starts the browser detached, with the page's folder as its
 * working directory.
 */
#include "shell/browser_launcher.h"

#include <QAction>
#include <QProcess>

#include "core/app_settings.h"
#include "core/browser_launch.h"
#include "platform/command_table.h"
#include "platform/helper_notes.h"
#include "platform/prompts.h"
#include "tags/edited_pages.h"
#include "tags/page_preview.h"

void BrowserLauncher::ShowRefreshNote() {
  Settings.BrowserRefresh =
      ShowHelperNote(Ask, ProgramDir + QStringLiteral("TIPS.TXT"), 3,
                     QStringLiteral("Browser Refresh"), Settings.BrowserRefresh);
}

void BrowserLauncher::ViewPageinBrowser1Click() {
  ShowRefreshNote();
  LaunchBrowser(Settings.Browser1, Settings.Browser1Prefix);
}

void BrowserLauncher::ViewPageinBrowser21Click() {
  ShowRefreshNote();
  LaunchBrowser(Settings.Browser2, Settings.Browser2Prefix);
}

bool BrowserLauncher::LaunchBrowser(const QString& path, bool prefix) {
  if (path.isEmpty()) {
    Ask.Inform(QStringLiteral("No default browser has been selected!"));
    return false;
  }
  // A browser shown an old or missing file would look like a refresh that did not work.
  QString previewFile;
  if (!Previewer.WritePreviewFile(&previewFile)) return false;
  // The preview file, in the form BrowserArgument builds from the prefix flag, is the browser's
  // only argument.
  if (!QProcess::startDetached(path, {BrowserArgument(previewFile, prefix)}, Pages.CurrentDir())) {
    Ask.Inform(QStringLiteral(
        "Error launching external browser!  Please verify browser location and try again."));
    return false;
  }
  return true;
}

void BrowserLauncher::UpdateBrowserItems() {
  const struct {
    const char* name;
    const QString& path;
  } items[] = {{"ViewPageinBrowser1", Settings.Browser1},
               {"ViewPageinBrowser21", Settings.Browser2}};
  for (const auto& item : items) {
    QAction* action = Commands.Command(QString::fromLatin1(item.name));
    if (!action) continue;
    action->setVisible(!item.path.isEmpty());
    // Ampersands in the browser's name are doubled so that Qt shows them as text and does not take
    // them as mnemonic marks.
    if (!item.path.isEmpty())
      action->setText(QString(BrowserCaption(item.path)).replace(QLatin1Char('&'), "&&"));
  }
}
