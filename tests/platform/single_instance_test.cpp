#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QTest>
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

TEST(SingleInstance, NobodyRunningMeansNoHandOver) {
  EXPECT_FALSE(SingleInstance(QStringLiteral("nobody-runs-this")).HandOver({"/x.htm"}, 200));
}

}  // namespace
