#pragma once

#include <QString>

// What the services tell the main window, which shows it in its frame: a hint, the
// caret's place, the page's name in the caption, and that what can run may have changed.
class WindowNotices {
 public:
  virtual ~WindowNotices() = default;
  virtual void ShowHint(const QString& text) = 0;
  virtual void SetFormCaption(const QString& path) = 0;
  virtual void GetLocation() = 0;
  // Enables what needs an open page, or disables it when none is left.
  virtual void SetPageControlsEnabled(bool open) = 0;
  // Decides again which commands can run.
  virtual void UpdateCommandStates() = 0;
  // The clipboard or the selection changed.
  virtual void CheckClipboard() = 0;
};
