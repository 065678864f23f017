// Spelling: the first stop in a 5 MB page against the first stop in a 50 KB page, and a
// pass over an error-free page against a bare Hunspell loop over the same words. Shared
// machines: only ratios are printed, and a missed target does not fail the run.

#include <hunspell.hxx>

#include <QApplication>
#include <cstdio>

#include "bench_timing.h"
#include "core/page_words.h"
#include "platform/editor_surface.h"
#include "platform/spell_checker.h"
#include "shell/spell_session.h"

namespace {

using namespace bench_timing;

const char* const Vocabulary[] = {
    "the",      "page",     "editor",  "writes", "every",   "tag",     "by",       "hand",
    "and",      "shows",    "preview", "while",  "it",      "is",      "being",    "written",
    "a",        "project",  "holds",   "pages",  "images",  "links",   "with",     "their",
    "address",  "checked",  "against", "disk",   "before",  "sending", "them",     "to",
    "site",     "quickly",  "careful", "reader", "notices", "small",   "mistakes", "in",
    "headings", "captions", "tables",  "lists",  "forms",   "frames",  "colors",   "of",
};

// About `size` bytes of paragraphs in correctly spelled words, with tags and attributes;
// `typoAt` words in, one misspelled word (0: none).
QByteArray MakePage(qsizetype size, int typoAt) {
  QByteArray page = "<HTML><HEAD><TITLE>Words</TITLE></HEAD><BODY>\n";
  int word = 0;
  while (page.size() < size) {
    page += "<P ALIGN=\"LEFT\" CLASS=\"text\">";
    for (int k = 0; k < 12; ++k, ++word) {
      page += word == typoAt && typoAt > 0 ? QByteArray("mispeled")
                                           : QByteArray(Vocabulary[word % std::size(Vocabulary)]);
      page += k == 5 ? " <B>bold</B> " : " ";
    }
    page += "<A HREF=\"other.htm\" TITLE=\"other page\">links</A>.</P>\n";
  }
  return page + "</BODY></HTML>\n";
}

template <typename Steps>
double Time(int runs, Steps steps) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    steps();
    times.push_back(SecondsSince(start));
  }
  return Median(times);
}

void Report(const char* what, double seconds, double base, double target) {
  std::printf("%-52s %9.3f ms against %9.3f ms: %5.2fx (target <= %.1fx)%s\n", what, seconds * 1e3,
              base * 1e3, seconds / base, target, seconds / base <= target ? "" : "  MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SpellChecker checker;
  QString error;
  if (!checker.Load(SpellChecker::EnglishLanguage, &error)) {
    std::printf("%s\n", qPrintable(error));
    return 1;
  }
  auto known = [&](const QString& word) { return checker.Check(word); };

  // The first stop, the dictionary already loaded, from the caret at the start.
  EditorSurface small;
  EditorSurface large;
  small.setText(QString::fromUtf8(MakePage(50'000, 300)));
  large.setText(QString::fromUtf8(MakePage(5'000'000, 300)));
  auto firstStop = [&](EditorSurface& editor) {
    return Time(21, [&] {
      editor.SetSelectionPoints({1, 0, 1, 0});
      SpellSession session(editor, known, true);
      if (!session.NextMisspelling()) std::printf("no stop\n");
    });
  };
  const double smallStop = firstStop(small);
  const double largeStop = firstStop(large);

  // A whole pass over an error-free page, and Hunspell alone over the same words.
  EditorSurface clean;
  const QByteArray page = MakePage(1'000'000, 0);
  clean.setText(QString::fromUtf8(page));
  std::vector<std::string> words;
  {
    PageWordScanner scanner;
    qsizetype pos = 0;
    while (auto word = scanner.Next(page, pos)) words.push_back(word->Text.toStdString());
  }
  Hunspell bare("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
  // Taken in turns, so that a busy moment of a shared machine weighs on both.
  int read = 0;
  std::vector<double> passRuns, loopRuns;
  for (int i = 0; i < 5; ++i) {
    passRuns.push_back(Time(1, [&] {
      clean.SetSelectionPoints({1, 0, 1, 0});
      SpellSession session(clean, known, true);
      if (session.NextMisspelling()) std::printf("a stop in the error-free page\n");
      read = session.WordsRead();
    }));
    loopRuns.push_back(Time(1, [&] {
      int unknown = 0;
      for (const std::string& word : words) unknown += bare.spell(word) ? 0 : 1;
      if (unknown) std::printf("%d unknown words\n", unknown);
    }));
  }
  const double pass = Median(passRuns);
  const double loop = Median(loopRuns);
  if (read != int(words.size())) std::printf("the pass read %d words of %zu\n", read, words.size());

  Report("First stop, 5 MB page against 50 KB page", largeStop, smallStop, 1.5);
  Report("Error-free pass (1 MB) against bare Hunspell loop", pass, loop, 2);
  std::printf("(%zu words in the error-free page)\n", words.size());
  return 0;
}
