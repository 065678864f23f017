// Tag insertion on its own, with the collaborators it is given and no main window: which
// editor it writes to, and what it tells the open pages, the preview and the window.
#include <gtest/gtest.h>

#include <QWidget>
#include <ostream>
#include <vector>

#include "core/app_settings.h"
#include "platform/editor_surface.h"
#include "platform/window_notices.h"
#include "scripted_prompts.h"
#include "tags/edited_pages.h"
#include "tags/page_preview.h"
#include "tags/tag_insertion.h"

namespace {

class OnePage : public EditedPages {
 public:
  bool Open = true;
  const std::vector<PageHandle>& PageList() const override { return Handles; }
  bool PageOpen() const override { return Open; }
  const QString& CurrentFileName() const override { return Name; }
  const QString& CurrentDir() const override { return Name; }
  QString PageDirectory() const override { return Name; }
  PageEncoding CurrentEncoding() const override { return PageEncoding::Utf8; }
  bool IsFileNameOpen(const QString&) const override { return false; }
  bool LoadFile(const QString&, bool) override { return false; }
  bool CloseActivePage() override { return false; }

 private:
  std::vector<PageHandle> Handles;
  QString Name;
};

class CountingPreview : public PagePreview {
 public:
  int Updates = 0;
  void UpdateWebView() override { ++Updates; }
  void ScrollToTop() override {}
  bool WritePreviewFile(QString*) override { return true; }
};

class CountingNotices : public WindowNotices {
 public:
  int StateUpdates = 0;
  void ShowHint(const QString&) override {}
  void SetFormCaption(const QString&) override {}
  void GetLocation() override {}
  void SetPageControlsEnabled(bool) override {}
  void UpdateCommandStates() override { ++StateUpdates; }
  void CheckClipboard() override {}
};

struct Case {
  const char* Name;
  bool PageOpen;
  bool AutoUpdate;
  bool FullScreen;
  bool IntoSpare;  // the lines go to the internal clipboard instead of the page
  QString Page;    // the page editor's text afterwards
  QString Spare;   // the internal clipboard's
  bool Modified;
  int PreviewUpdates;
  int StateUpdates;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

class TagInsertionAlone : public ::testing::TestWithParam<Case> {};

TEST_P(TagInsertionAlone, WritesWhereItMayAndSaysWhatChanged) {
  const Case& c = GetParam();
  ScriptedPrompts ask;
  QWidget window;
  QWidget editorArea(&window);
  EditorSurface page(&editorArea);
  EditorSurface spare(&window);
  AppSettings settings;
  settings.AutoUpdate = c.AutoUpdate;
  OnePage pages;
  pages.Open = c.PageOpen;
  CountingPreview preview;
  CountingNotices notices;
  TagInsertion tags(ask, page, settings, pages, preview, notices, editorArea, window);
  page.setText(QStringLiteral("ab"));
  page.SetSelectionPoints({1, 1, 1, 1});
  page.SetModified(false);
  if (c.FullScreen) editorArea.hide();

  if (c.IntoSpare) {
    tags.InsertLines({QStringLiteral("<HR>")}, spare);
  } else {
    tags.InsertSelected(QStringLiteral("<B>"));
  }

  EXPECT_EQ(page.WholeText(), c.Page);
  EXPECT_EQ(spare.WholeText(), c.Spare);
  EXPECT_EQ(page.isModified(), c.Modified);
  EXPECT_EQ(preview.Updates, c.PreviewUpdates);
  EXPECT_EQ(notices.StateUpdates, c.StateUpdates);
}

INSTANTIATE_TEST_SUITE_P(
    TagInsertion, TagInsertionAlone,
    ::testing::Values(
        // The preview is refreshed here only while it does not follow the text by itself.
        Case{"page_open", true, false, false, false, "a<B></B>b", "", true, 1, 1},
        Case{"preview_follows_by_itself", true, true, false, false, "a<B></B>b", "", true, 0, 1},
        Case{"no_page_open", false, false, false, false, "ab", "", false, 0, 0},
        Case{"full_screen_preview", true, false, true, false, "ab", "", false, 0, 0},
        // The internal clipboard holds no page: it takes lines with no page open.
        Case{"clipboard_with_no_page_open", false, false, false, true, "ab", "<HR>\n", false, 1,
             0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

}  // namespace
