/*
 * Tests CheckHtml on a page with planted faults and on installed documentation pages. Listed turns
 * each problem into a "line:column level message" string. The same faulty page, written in UTF-8
 * or Windows-1252 and with LF, CR LF or CR line ends, must give the same positions: a column
 * counts characters, so a two-byte letter or a tab counts once. Eight threads run checks at the
 * same time and must each match the result of a single-threaded run.
 */
#include "platform/html_checker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <thread>

#include "qt_printers.h"

namespace {

using Severity = HtmlProblem::Severity;

// "line:column level message" for each problem, as a user reads the list.
QStringList Listed(const HtmlCheck& check) {
  QStringList lines;
  for (const HtmlProblem& p : check.Problems)
    lines << QStringLiteral("%1:%2 %3 %4")
                 .arg(p.Line)
                 .arg(p.Column)
                 .arg(p.Level == Severity::Error     ? "error"
                      : p.Level == Severity::Warning ? "warning"
                                                     : "info")
                 .arg(p.Message);
  return lines;
}

// A page with known faults; "é" (written as the encoding has it) and a tab stand before
// some of them, so that a column counted in bytes or with tabs expanded would be off.
QByteArray KnownFaults(const QByteArray& eacute, const QByteArray& lineEnd,
                       const QByteArray& quotes = "\xe2\x80\x9c\xe2\x80\x9d") {
  // The template is written in UTF-8 and LF, and the replacements below adapt it to the encoding
  // and line end under test.
  QByteArray page =
      "<!DOCTYPE html>\n<html>\n<head><title>\xe2\x80\x9ct\xe2\x80\x9d</title></head>\n"
      "<body>\n"
      "<p>one <b>bold</p>\n\t<img src=\"a.gif\">\n<blink>x</blink>\n"
      "<p>caf\xc3\xa9 <foo>x</foo>\n</body>\n</html>\n";
  page.replace("\xc3\xa9", eacute);
  // The quote bytes are split in half, the first half replacing the opening quote and the second
  // the closing one: 6 bytes split as 3 + 3, and "\x93\x94" as 1 + 1.
  page.replace("\xe2\x80\x9c", quotes.left(quotes.size() / 2));
  page.replace("\xe2\x80\x9d", quotes.mid(quotes.size() / 2));
  // Line ends are replaced last, so the earlier replacements work on the template as written.
  page.replace("\n", lineEnd);
  return page;
}

TEST(HtmlChecker, ListsThePageProblemsWithLineAndColumn) {
  const struct {
    const char* Name;
    QByteArray Page;
    PageEncoding Encoding;
  } pages[] = {
      {"UTF-8", KnownFaults("\xc3\xa9", "\n"), PageEncoding::Utf8},
      {"Windows-1252", KnownFaults("\xe9", "\n", "\x93\x94"), PageEncoding::Windows1252},
      {"CR LF", KnownFaults("\xc3\xa9", "\r\n"), PageEncoding::Utf8},
      {"CR", KnownFaults("\xe9", "\r", "\x93\x94"), PageEncoding::Windows1252},
  };
  for (const auto& page : pages) {
    const QByteArray before = page.Page;
    const HtmlCheck check = CheckHtml(page.Page, page.Encoding);
    const QStringList listed = Listed(check);
    EXPECT_TRUE(check.Failure.isEmpty()) << page.Name;
    for (const char* expected : {
             "5:8 warning missing </b> before </p>",
             "6:2 warning <img> lacks \"alt\" attribute",
             "7:1 warning <blink> is not approved by W3C",
             "8:9 error <foo> is not recognized!",
             "8:15 warning discarding unexpected </foo>",
         })
      EXPECT_TRUE(listed.contains(QString::fromUtf8(expected)))
          << page.Name << ": " << expected << " not in\n"
          << listed.join('\n').toStdString();
    // Read in its own encoding: no character taken for a broken one.
    for (const QString& line : listed)
      EXPECT_FALSE(line.contains("invalid", Qt::CaseInsensitive))
          << page.Name << ": " << line.toStdString();
    // CheckHtml must leave the input bytes as they were.
    EXPECT_EQ(page.Page, before) << page.Name;
  }
}

TEST(HtmlChecker, ChecksARealManualPage) {
  // These pages come from installed system documentation, and the test asserts that they exist.
  for (const char* path : {"/usr/share/doc/libexpat1-dev/expat.html/reference.html",
                           "/usr/share/doc/libxslt1-dev/html/intro.html"}) {
    QFile file(QString::fromLatin1(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path << " is missing";
    const QByteArray bytes = file.readAll();
    const HtmlCheck check = CheckHtml(bytes, DetectPageEncoding(bytes));
    EXPECT_TRUE(check.Failure.isEmpty()) << path;
    ASSERT_FALSE(check.Problems.empty()) << path;
    // Lines is the count of newlines plus one, so a page with no newline still has one line; a
    // reported line must lie between 0 and that count.
    const int lines = int(bytes.count('\n')) + 1;
    for (const HtmlProblem& p : check.Problems) {
      EXPECT_FALSE(p.Message.isEmpty()) << path;
      // The position belongs in Line and Column, not in the message text.
      EXPECT_FALSE(p.Message.contains("line ")) << path << ": " << p.Message.toStdString();
      EXPECT_TRUE(p.Line >= 0 && p.Line <= lines) << path << ": " << p.Line;
    }
    EXPECT_TRUE(std::any_of(check.Problems.begin(), check.Problems.end(), [](const HtmlProblem& p) {
      return p.Level == Severity::Info && p.Message.startsWith("Document content looks like");
    })) << path;
  }
}

TEST(HtmlChecker, ChecksRunSideBySide) {
  QFile file(QStringLiteral("/usr/share/doc/libxslt1-dev/html/intro.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The reference results are computed in one thread before any other thread starts.
  const QStringList alone = Listed(CheckHtml(bytes, PageEncoding::Windows1252));
  const QByteArray faults = KnownFaults("\xc3\xa9", "\n");
  const QStringList faultsAlone = Listed(CheckHtml(faults, PageEncoding::Utf8));
  std::vector<QStringList> results(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] {
      results[i] = i % 2 ? Listed(CheckHtml(bytes, PageEncoding::Windows1252))
                         : Listed(CheckHtml(faults, PageEncoding::Utf8));
    });
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i], i % 2 ? alone : faultsAlone) << i;
}

}  // namespace
