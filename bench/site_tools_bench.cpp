// The whole-site tools on a generated project of 200 pages on disk, each measured against
// the plain work it cannot avoid, side by side in one run:
//  - the link check of every page (no web addresses) against evaluating each page once;
//  - Find in Site as its window searches each page against reading each page and
//    looking for the text with QByteArray::indexOf.
// The machines this runs on are shared, so the summary gives medians and ratios from the
// same run, and nothing fails.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "bench_timing.h"
#include "core/page_text.h"
#include "core/site_files.h"
#include "core/site_links.h"
#include "core/site_search.h"
#include "projects/site_search_form.h"

namespace {

using namespace bench_timing;

constexpr int PageCount = 200;
const QByteArray Phrase = "Example Trading Company";

// Pages of about 25 KB: pictures (half of them missing), links to other pages and their
// anchors, a style sheet, and the phrase in every page's footer.
QStringList MakeProject(const QDir& site) {
  std::mt19937 random{7};
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  site.mkpath(QStringLiteral("images"));
  for (int n = 1; n <= 100; n += 2) {
    QFile image(site.filePath(QStringLiteral("images/pic%1.gif").arg(n)));
    if (image.open(QIODevice::WriteOnly)) image.write(QByteArray(100 + n, 'x'));
  }
  QFile sheet(site.filePath(QStringLiteral("site.css")));
  if (sheet.open(QIODevice::WriteOnly))
    sheet.write("body { background: url(images/pic1.gif) }\nh1 { background: url(gone.png) }\n");
  QStringList pages;
  for (int p = 1; p <= PageCount; ++p) {
    QString page = QStringLiteral(
                       "<HTML><HEAD><TITLE>Page %1</TITLE><LINK REL=\"stylesheet\" "
                       "HREF=\"site.css\"></HEAD>\r\n"
                       "<BODY BACKGROUND=\"images/pic1.gif\">\r\n<A NAME=\"top\"></A>\r\n")
                       .arg(p);
    for (int line = 0; line < 250; ++line) {
      switch (line % 5) {
        case 0:
          page += QStringLiteral("<H2 ID=\"s%1\">Section %1</H2>\r\n").arg(line);
          break;
        case 1:
          page += QStringLiteral(
                      "<P><IMG SRC=\"images/pic%1.gif\" WIDTH=20> text of the "
                      "paragraph goes on for a while here</P>\r\n")
                      .arg(pick(1, 100));
          break;
        case 2:
          page += QStringLiteral(
                      "<P><A HREF=\"page%1.htm#s%2\">see page %1</A> and "
                      "<A HREF=\"#s%3\">above</A></P>\r\n")
                      .arg(pick(1, PageCount + 10))
                      .arg(pick(0, 260))
                      .arg(pick(0, 260));
          break;
        default:
          page += QStringLiteral(
              "Plain text of a paragraph without any reference in it at all, for the "
              "scans to pass over.\r\n");
          break;
      }
    }
    page += QStringLiteral("<P>&copy; ") + QString::fromLatin1(Phrase) +
            QStringLiteral("</P></BODY></HTML>\r\n");
    const QString name = QStringLiteral("page%1.htm").arg(p);
    QFile file(site.filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(page.toUtf8());
    pages << name;
  }
  return pages;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Timings Times;

void BM_SiteTools(benchmark::State& state) {
  QTemporaryDir project;
  const QDir site(project.path());
  const QStringList pages = MakeProject(site);
  const SiteSearch search({QString::fromLatin1(Phrase)});
  int iteration = 0;
  for (auto _ : state) {
    // Each pair alternates which goes first, so neither always finds the caches warm.
    auto linkCheck = [&] {
      const Clock::time_point start = Clock::now();
      const SiteLinkReport report = CheckSiteLinks(project.path(), pages, false);
      Times["link check"].push_back(SecondsSince(start));
      if (report.Broken.empty()) state.SkipWithError("the link check found nothing broken");
    };
    auto evaluate = [&] {
      const Clock::time_point start = Clock::now();
      int found = 0;
      for (const QString& page : pages)
        found += int(EvaluatePageText(DecodePage(ReadAll(site.filePath(page))).Text, project.path())
                         .FilesMissing()
                         .size());
      Times["evaluate each page"].push_back(SecondsSince(start));
      benchmark::DoNotOptimize(found);
    };
    auto find = [&] {
      const Clock::time_point start = Clock::now();
      size_t matches = 0;
      for (const QString& page : pages)
        matches += SearchFile(site.filePath(page), search, std::nullopt).Matches.size();
      Times["find in site"].push_back(SecondsSince(start));
      if (matches != size_t(PageCount)) state.SkipWithError("the search missed matches");
    };
    auto indexOf = [&] {
      const Clock::time_point start = Clock::now();
      int found = 0;
      for (const QString& page : pages) found += ReadAll(site.filePath(page)).indexOf(Phrase) >= 0;
      Times["read and indexOf"].push_back(SecondsSince(start));
      benchmark::DoNotOptimize(found);
    };
    if (iteration++ % 2) {
      linkCheck();
      evaluate();
      find();
      indexOf();
    } else {
      evaluate();
      linkCheck();
      indexOf();
      find();
    }
    state.SetIterationTime(Times["link check"].back());
  }
}
BENCHMARK(BM_SiteTools)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void PrintSummary() {
  std::printf("\nWhole-site tools on %d pages, medians:\n", PageCount);
  PrintRatio(Times, "link check / evaluating each page once", "link check", "evaluate each page",
             "at most 1.5x");
  PrintRatio(Times, "find in site / reading each page + indexOf", "find in site",
             "read and indexOf", "at most 1.5x");
}

}  // namespace

int main(int argc, char** argv) { return bench_timing::RunBenchmarks(argc, argv, PrintSummary); }
