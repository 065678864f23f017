#pragma once

#include <QString>

class CommandTable;
class EditedPages;
class PagePreview;
class Prompts;
struct AppSettings;

// Shows the page in one of the two external browsers of the settings: the editor text
// goes to the preview file beside the page, and the browser is started on that file.
class BrowserLauncher {
 public:
  // `programDir` ends in "/"; the helper notes come from its tips file.
  BrowserLauncher(Prompts& prompts, AppSettings& settings, const QString& programDir,
                  EditedPages& pages, PagePreview& preview, CommandTable& commands)
      : Ask(prompts),
        Settings(settings),
        ProgramDir(programDir),
        Pages(pages),
        Previewer(preview),
        Commands(commands) {}

  // "&Browser 1" (and the tool button "Launch external browser #1") and "Bro&wser 2".
  void ViewPageinBrowser1Click();
  void ViewPageinBrowser21Click();

  // Returns whether the browser was started; every failure has been reported.
  bool LaunchBrowser(const QString& path, bool prefix);

  // The Page menu's browser items: shown for a configured browser and named after it.
  void UpdateBrowserItems();

 private:
  void ShowRefreshNote();

  Prompts& Ask;
  AppSettings& Settings;
  const QString ProgramDir;
  EditedPages& Pages;
  PagePreview& Previewer;
  CommandTable& Commands;
};
