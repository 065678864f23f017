// The split preview shows what an insertion wrote, whoever refreshes it.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEngineScript>

#include "platform/html_viewer.h"
#include "tag_page_fixture.h"

namespace {

// The preview's document body as markup, once it has rendered `wanted`; what it shows
// at the deadline otherwise.
QString BodyOnceItShows(HtmlViewer& viewer, const QString& wanted) {
  QString body;
  // One 20 s deadline covers both the script waits and the pauses between polls.
  const QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    bool done = false;
    // runJavaScript answers asynchronously; the callback fills body and sets done, and events are
    // processed in 50 ms slices until it runs or time is up.
    viewer.page()->runJavaScript(QStringLiteral("document.body ? document.body.innerHTML : ''"),
                                 QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
                                   body = value.toString();
                                   done = true;
                                 });
    while (!done && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The loop stops as soon as the wanted markup shows; otherwise the last body read is returned,
    // so a failing check prints what was really rendered.
    if (body.contains(wanted)) break;
    // A short local event loop spaces the polls 50 ms apart while the page keeps rendering.
    QEventLoop pause;
    QTimer::singleShot(50, &pause, &QEventLoop::quit);
    pause.exec();
  }
  return body;
}

// The parameter is the AutoUpdate setting; the preview has to follow the editor with it off as
// well as on.
class PreviewFollows : public TagPageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PreviewFollows, EveryInsertion) {
  Form->Settings.AutoUpdate = GetParam();
  OpenPage("<P>one two</P>");
  // Waits for the first render before any insertion, so later waits see only the change.
  ASSERT_TRUE(BodyOnceItShows(*Form->HTMLSplit, "one two").contains("one two"));

  // Columns 10 back to 7 select "two" from its end; innerHTML gives tag names in lower case, so
  // the check looks for "<b>".
  Editor().SetSelectionPoints({1, 10, 1, 7});
  Tags().InsertSelected(QStringLiteral("<B>"));
  EXPECT_TRUE(BodyOnceItShows(*Form->HTMLSplit, "one <b>two</b>").contains("one <b>two</b>"));

  Editor().SetSelectionPoints({1, 3, 1, 3});
  // The caret sits just after "<P>", so the break lands before "one".
  Click(QStringLiteral("BRBtn"));
  EXPECT_TRUE(BodyOnceItShows(*Form->HTMLSplit, "<br>one").contains("<br>one"));

  // Inserting lines through the tag helper is a third way the preview has to follow.
  Tags().InsertLines({"<H2>lines</H2>"}, Editor());
  EXPECT_TRUE(BodyOnceItShows(*Form->HTMLSplit, "<h2>lines</h2>").contains("<h2>lines</h2>"));
}

// Undo and redo, from the menu and from the editor's own keys, take the preview with them.
TEST_P(PreviewFollows, UndoAndRedo) {
  Form->Settings.AutoUpdate = GetParam();
  OpenPage("<P>one two</P>");
  Editor().SetSelectionPoints({1, 10, 1, 7});
  Tags().InsertSelected(QStringLiteral("<B>"));
  ASSERT_TRUE(BodyOnceItShows(*Form->HTMLSplit, "one <b>two</b>").contains("one <b>two</b>"));

  Trigger(QStringLiteral("Undo1"));
  ASSERT_EQ(Editor().WholeText(), "<P>one two</P>");
  // The wait is for text without the bold tag, then the check confirms no "<b>" is left.
  EXPECT_FALSE(BodyOnceItShows(*Form->HTMLSplit, "one two</p>").contains("<b>"));

  Trigger(QStringLiteral("Redo1"));
  EXPECT_TRUE(BodyOnceItShows(*Form->HTMLSplit, "one <b>two</b>").contains("one <b>two</b>"));

  Editor().setFocus();
  // Ctrl+Z typed into the editor uses its own undo rather than the menu command.
  QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Editor().WholeText(), "<P>one two</P>");
  EXPECT_FALSE(BodyOnceItShows(*Form->HTMLSplit, "one two</p>").contains("<b>"));
}

// Each instance is named after the setting it runs with.
INSTANTIATE_TEST_SUITE_P(TagInsertion, PreviewFollows, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AutoUpdateOn" : "AutoUpdateOff";
                         });

}  // namespace
