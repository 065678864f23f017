#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <future>

#include "qt_printers.h"

namespace {

// The later launch runs beside the running program, as another process would.
std::future<bool> HandOverFromAnotherThread(const QString& key, const QStringList& files) {
  return std::async(std::launch::async,
                    [key, files] { return SingleInstance(key).HandOver(files); });
}

TEST(SingleInstance, FilesHandedOverBeforeTheWindowIsReadyWaitForIt) {
  const QString key =
      QStringLiteral("single-instance-test-%1").arg(QCoreApplication::applicationPid());
  SingleInstance running(key);
  QString error;
  ASSERT_TRUE(running.Listen(&error)) << error.toStdString();

  auto first = HandOverFromAnotherThread(key, {"/pages/a.htm", "/pages/b é.htm"});
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return first.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_TRUE(first.get());

  QList<QStringList> opened;
  running.SetReceiver([&](const QStringList& files) { opened << files; });
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first(), (QStringList{"/pages/a.htm", "/pages/b é.htm"}));

  auto second = HandOverFromAnotherThread(key, {});
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }));
  EXPECT_TRUE(second.get());
  EXPECT_TRUE(opened.last().isEmpty()) << "a launch without files only brings the window forward";
}

bool Ready(const std::future<bool>& handOver) {
  return handOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Opening a handed-over page may ask the user something (an empty file, a read-only
// one). The question runs its own event loop: the socket the files came on goes away
// meanwhile, and a second launch may hand over more. Neither may reach the receiver
// inside the question.
TEST(SingleInstance, AQuestionWhileOpeningHoldsBackTheNextHandOver) {
  const QString key =
      QStringLiteral("single-instance-modal-%1").arg(QCoreApplication::applicationPid());
  SingleInstance running(key);
  QString error;
  ASSERT_TRUE(running.Listen(&error)) << error.toStdString();

  QList<QStringList> opened;
  int depth = 0, deepest = 0;
  int openedWhileAsking = -1;
  std::future<bool> second;
  running.SetReceiver([&](const QStringList& files) {
    ++depth;
    deepest = std::max(deepest, depth);
    opened << files;
    if (opened.size() == 1) {
      second = HandOverFromAnotherThread(key, {"/pages/second.htm"});
      // The user answers a while after the second launch was acknowledged.
      QElapsedTimer sinceAcknowledged;
      QTimer answer;
      QObject::connect(&answer, &QTimer::timeout, [&] {
        if (!Ready(second)) return;
        if (!sinceAcknowledged.isValid()) sinceAcknowledged.start();
        if (sinceAcknowledged.elapsed() < 300) return;
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
      });
      answer.start(20);
      QMessageBox question(QMessageBox::Question, "Quorvane",
                           "Empty file, start creation of new page?",
                           QMessageBox::Yes | QMessageBox::No);
      question.exec();
      openedWhileAsking = int(opened.size());
    }
    --depth;
  });

  auto first = HandOverFromAnotherThread(key, {"/pages/first.htm"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }, 20000));
  EXPECT_TRUE(first.get());
  ASSERT_TRUE(second.valid());
  EXPECT_TRUE(second.get()) << "the second launch was not acknowledged while the question ran";
  EXPECT_EQ(openedWhileAsking, 1) << "the second hand-over was opened inside the question";
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(opened, (QList<QStringList>{{"/pages/first.htm"}, {"/pages/second.htm"}}));
}

// A dialog of the program that is open when the files come (Save As, preferences) holds
// them back until it closes.
TEST(SingleInstance, HandOversWaitWhileTheProgramIsBusy) {
  const QString key =
      QStringLiteral("single-instance-busy-%1").arg(QCoreApplication::applicationPid());
  SingleInstance running(key);
  QString error;
  ASSERT_TRUE(running.Listen(&error)) << error.toStdString();
  bool busy = true;
  QList<QStringList> opened;
  running.SetReceiver([&](const QStringList& files) { opened << files; }, [&] { return busy; });

  auto handOver = HandOverFromAnotherThread(key, {"/pages/a.htm"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return Ready(handOver); }));
  EXPECT_TRUE(handOver.get());
  QTest::qWait(300);
  EXPECT_TRUE(opened.isEmpty());
  busy = false;
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }));
  EXPECT_EQ(opened.value(0), QStringList{"/pages/a.htm"});
}

// Closing the window asks "Save ... before closing?" page by page. A hand-over held back
// by that question must not open its page in the instant after the answer, while the box is
// gone but its exec() has not returned: the close would find another page in front and stop.
TEST(SingleInstance, AHandOverHeldByAQuestionWaitsUntilTheAnswerIsTaken) {
  const QString key =
      QStringLiteral("single-instance-answer-%1").arg(QCoreApplication::applicationPid());
  SingleInstance running(key);
  QString error;
  ASSERT_TRUE(running.Listen(&error)) << error.toStdString();
  QList<QStringList> opened;
  // The tests drive the events outside any event loop, as the program's app.exec() does one
  // level up.
  running.SetReceiver([&](const QStringList& files) { opened << files; },
                      [] { return SingleInstance::AskingTheUser(0); });

  std::future<bool> handOver;
  QMessageBox question(QMessageBox::Question, "Quorvane", "Save a.htm before closing?",
                       QMessageBox::Yes | QMessageBox::No);
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (!handOver.valid()) handOver = HandOverFromAnotherThread(key, {"/pages/b.htm"});
    if (!Ready(handOver) || !question.isVisible()) return;
    question.done(QMessageBox::No);
    // A loaded machine runs the held hand-over's timer in the same pass as the click.
    QTest::qWait(400);
  });
  answer.start(20);
  question.exec();
  answer.stop();
  EXPECT_TRUE(opened.isEmpty()) << "opened before the code that asked took its answer";
  EXPECT_TRUE(handOver.get());
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }));
  EXPECT_EQ(opened.value(0), QStringList{"/pages/b.htm"});
}

TEST(SingleInstance, NobodyRunningMeansNoHandOver) {
  EXPECT_FALSE(SingleInstance(QStringLiteral("nobody-runs-this")).HandOver({"/x.htm"}, 200));
}

}  // namespace
