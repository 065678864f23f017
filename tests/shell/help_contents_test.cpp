// Help's "Contents...": the program's own help page from the program folder, handed to
// the desktop's browser.
#include "shell/help_contents.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include "main_window_fixture.h"

namespace {

// The shipped help in the program folder, as start-up seeds it.
class HelpContentsTest : public MainWindowTest {
 protected:
  // Seeds ProgramDir()/help with the shipped index.html before Start(), as an installed program
  // would have it.
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(ProgramDir() + "help"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVANE_DATA_DIR "/help/index.html"),
                            ProgramDir() + "help/index.html"));
  }
};

TEST_F(HelpContentsTest, TheShippedHelpIsHandedToTheBrowser) {
  TForm1& form = Start();
  ASSERT_NE(form.Command("Contents1"), nullptr);
  EXPECT_EQ(form.Command("Contents1")->text(), "&Contents...");
  QList<QUrl> opened;
  // The opener callback stands in for the desktop browser. It records the URL and reports success,
  // so the test can check that exactly one local file was handed over and that it is the shipped
  // help page.
  EXPECT_TRUE(ShowHelpContents(ProgramDir(), Prompts, [&](const QUrl& url) {
    opened << url;
    return true;
  }));
  ASSERT_EQ(opened.size(), 1);
  QFile page(opened.first().toLocalFile());
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_TRUE(page.readAll().contains("<title>Quorvane Help</title>"));
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(HelpContentsTest, AMissingOrRefusedHelpIsReported) {
  const QString path = ProgramDir() + "help/index.html";
  Start();
  // A refusing opener makes ShowHelpContents return false and report "could not be opened".
  EXPECT_FALSE(ShowHelpContents(ProgramDir(), Prompts, [](const QUrl&) { return false; }));
  ASSERT_TRUE(QFile::remove(path));
  bool called = false;
  // With the file gone, the opener is never called and "could not be found" is reported. Texts()
  // lists both messages in order.
  EXPECT_FALSE(ShowHelpContents(ProgramDir(), Prompts, [&](const QUrl&) { return called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(Prompts.Texts(),
            (QStringList{"The help file " + path + " could not be opened in your browser.",
                         "The help file " + path + " could not be found."}));
}

}  // namespace
