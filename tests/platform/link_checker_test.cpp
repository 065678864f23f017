/*
 * Runs a LinkChecker against a local HTTP test server. The first test checks, for each address,
 * the status, the redirects and final address, the problem text, and whether HEAD gave way to GET.
 * It also checks that one host gets one request at a time and that addresses already checked are
 * not asked again. The second test checks that Stop ends a check at once and sends no further
 * Checked or Finished signals. The server is started in SetUp, before each test.
 */
#include "platform/link_checker.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "http_test_server.h"
#include "qt_printers.h"

namespace {

class LinkCheckerTest : public ::testing::Test {
 protected:
  HttpTestServer Server;
  LinkChecker Checker;
  // If the server cannot start, the test stops here and shows the server's own reason.
  void SetUp() override { ASSERT_TRUE(Server.Start()) << Server.Problem().toStdString(); }
};

TEST_F(LinkCheckerTest, TellsWhatEachAddressGives) {
  Checker.SetTimeOut(1500);
  QSignalSpy finished(&Checker, &LinkChecker::Finished);
  const QString ok = Server.Url("/ok"), moved = Server.Url("/moved"),
                missing = Server.Url("/missing"), silent = Server.Url("/silent"),
                noHead = Server.Url("/nohead"), hangUp = Server.Url("/hangup");
  // Seven addresses with ok given twice; results are keyed by address, so there are six.
  Checker.Check({ok, moved, missing, silent, noHead, ok, hangUp});
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
  const auto& results = Checker.Results();
  ASSERT_EQ(results.size(), 6);

  EXPECT_TRUE(results[ok].Ok);
  EXPECT_EQ(results[ok].Status, 200);
  EXPECT_EQ(results[ok].Redirects, 0);

  EXPECT_TRUE(results[moved].Ok);
  EXPECT_EQ(results[moved].Redirects, 1);
  EXPECT_EQ(results[moved].FinalUrl, ok);

  EXPECT_FALSE(results[missing].Ok);
  EXPECT_EQ(results[missing].Problem, "HTTP 404 Not Found");
  // A 404 to HEAD is taken as final and not tried again with GET.
  EXPECT_FALSE(results[missing].UsedGet) << "a 404 to HEAD is an answer";

  EXPECT_FALSE(results[silent].Ok);
  EXPECT_EQ(results[silent].Status, 0);
  // A time-out of 1500 ms is reported as 1.5 seconds.
  EXPECT_EQ(results[silent].Problem, "No answer within 1.5 seconds");

  EXPECT_TRUE(results[noHead].Ok) << results[noHead].Problem.toStdString();
  // nohead and hangup succeed only by falling back from HEAD to GET.
  EXPECT_TRUE(results[noHead].UsedGet);
  EXPECT_TRUE(results[hangUp].Ok) << results[hangUp].Problem.toStdString();
  EXPECT_TRUE(results[hangUp].UsedGet);

  const QStringList requests = Server.Requests();
  // /ok is asked by HEAD twice: once for itself, since the duplicate is not asked again, and once
  // as where /moved leads.
  EXPECT_EQ(requests.count("HEAD /ok"), 2) << "once asked, once as the redirect's end";
  EXPECT_EQ(requests.count("HEAD /nohead"), 1);
  EXPECT_EQ(requests.count("GET /nohead"), 1);
  EXPECT_EQ(Server.MostAtOnce(), 1) << "one request at a time to one host";

  // An address checked already is not asked again.
  const int made = Checker.RequestsMade();
  // Every address here is checked already, so no check runs and no request is made.
  Checker.Check({ok, missing});
  EXPECT_FALSE(Checker.Running());
  EXPECT_EQ(Checker.RequestsMade(), made);
}

TEST_F(LinkCheckerTest, StopEndsAtOnceAndTellsNothingMore) {
  Checker.SetTimeOut(0);  // none: only Stop ends this one
  QSignalSpy checked(&Checker, &LinkChecker::Checked);
  QSignalSpy finished(&Checker, &LinkChecker::Finished);
  Checker.Check({Server.Url("/silent"), Server.Url("/ok")});
  // The wait lasts until the silent request has reached the server, so Stop cuts into an open
  // request.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Requests().contains("HEAD /silent"); }, 10000));
  QElapsedTimer stopping;
  stopping.start();
  Checker.Stop();
  EXPECT_LT(stopping.elapsed(), 500);
  EXPECT_FALSE(Checker.Running());
  // 300 ms leaves time for any late signal to show up.
  QTest::qWait(300);
  EXPECT_EQ(checked.count(), 0);
  EXPECT_EQ(finished.count(), 0);
  EXPECT_FALSE(Server.Requests().contains("HEAD /ok")) << "what waited was never asked";
}

}  // namespace
