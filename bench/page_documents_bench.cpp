// Open pages at the sizes users really open: loading, changing tabs, saving and typing
// in pages of 1 MB and 5 MB through the real main window, each set against the editor
// library doing the same by itself (a bare editor's setText of the same bytes, the same
// keystroke in a bare editor) or against a plain safe write, measured in the same run.
// Plain file reads and writes are printed beside them for reference. The machines this runs on
// are shared, so only ratios are printed, and a missed target does not fail the run.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSaveFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThread>
#include <QWebEnginePage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "auto_prompts.h"
#include "bench_program.h"
#include "bench_timing.h"
#include "platform/editor_accessible.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "shell/page_documents.h"
#include "shell/tform1.h"

namespace {

using namespace bench_timing;

// Pages of memory the process touched for the first time: on some virtual machines each
// costs tens of microseconds, enough to dominate an operation on megabytes.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// ---------------------------------------------------------------- generated pages

// Hand-written HTML as it is found on sites: nested layout tables, paragraphs with links,
// images and font changes, lists, comments, entities and some non-ASCII text, in lines of
// moderate length ending in CR LF.
class PageGenerator {
 public:
  explicit PageGenerator(unsigned seed) : Random(seed) {}

  QByteArray Generate(qsizetype targetBytes) {
    Out.clear();
    Out.reserve(targetBytes + 4096);
    Line("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">");
    Line("<HTML>");
    Line("<HEAD>");
    Line("<TITLE>" + Words(4, 8) + "</TITLE>");
    Line("<META NAME=\"keywords\" CONTENT=\"" + Words(5, 10) + "\">");
    Line("</HEAD>");
    Line("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#800080\">");
    const std::string tail = "</BODY>\r\n</HTML>\r\n";
    for (int section = 1; qsizetype(Out.size() + tail.size()) < targetBytes; ++section) {
      switch (Pick(0, 3)) {
        case 0:
          LayoutTable(section, 1);
          break;
        case 1:
          List(1);
          break;
        default:
          Paragraphs(1, Pick(1, 3));
          break;
      }
    }
    Out += tail;
    return QByteArray::fromStdString(Out);
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

  std::string Word() {
    static const char* const vocabulary[] = {
        "the",      "page",    "site",        "table",      "price",   "order",   "garden",
        "weather",  "river",   "history",     "members",    "meeting", "program", "season",
        "results",  "photo",   "gallery",     "contact",    "news",    "archive", "village",
        "festival", "recipe",  "library",     "directions", "and",     "of",      "for",
        "with",     "from",    "our",         "new",        "café",    "naïve",   "façade",
        "Grüße",    "Ärger",   "smörgåsbord", "résumé",     "señor",   "Zürich",  "Ελλάδα",
        "日本語",   "€ 12,50", "½ price",     "—",          "&amp;",   "&nbsp;",  "&copy; 1998",
    };
    return vocabulary[Pick(0, int(std::size(vocabulary)) - 1)];
  }

  std::string Words(int low, int high) {
    std::string words;
    for (int n = Pick(low, high); n > 0; --n) words += (words.empty() ? "" : " ") + Word();
    return words;
  }

  std::string Indent(int depth) { return std::string(size_t(depth) * 2, ' '); }
  void Line(const std::string& text) { Out += text + "\r\n"; }

  std::string Color() {
    static const char* const colors[] = {"#336699", "#990000", "#006633", "#000080", "#FF9900"};
    return colors[Pick(0, 4)];
  }

  // A run of text with inline markup, broken into lines of about 70 to 100 characters.
  void Text(int depth, int pieces) {
    std::string line = Indent(depth);
    for (int n = 0; n < pieces; ++n) {
      std::string piece;
      switch (Pick(0, 9)) {
        case 0:
          piece = "<A HREF=\"page" + std::to_string(Pick(1, 400)) + ".htm#s" +
                  std::to_string(Pick(1, 40)) + "\">" + Words(1, 4) + "</A>";
          break;
        case 1:
          piece = "<IMG SRC=\"images/pic" + std::to_string(Pick(1, 90)) + ".gif\" WIDTH=\"" +
                  std::to_string(Pick(16, 320)) + "\" HEIGHT=\"" + std::to_string(Pick(16, 240)) +
                  "\" ALT=\"" + Words(1, 3) + "\" BORDER=\"0\">";
          break;
        case 2:
          piece = "<FONT FACE=\"Arial\" SIZE=\"" + std::to_string(Pick(1, 5)) + "\" COLOR=\"" +
                  Color() + "\">" + Words(2, 6) + "</FONT>";
          break;
        case 3:
          piece = "<B>" + Words(1, 3) + "</B>";
          break;
        case 4:
          piece = "<I>" + Words(1, 3) + "</I>";
          break;
        case 5:
          piece = Words(1, 3) + "<BR>";
          break;
        default:
          piece = Words(3, 9);
          break;
      }
      if (line.size() + piece.size() > 100 && line.size() > size_t(depth) * 2) {
        Line(line);
        line = Indent(depth);
      }
      line += (line.size() > size_t(depth) * 2 ? " " : "") + piece;
    }
    Line(line);
  }

  void Paragraphs(int depth, int count) {
    for (int n = 0; n < count; ++n) {
      Line(Indent(depth) + (Pick(0, 3) == 0 ? "<P ALIGN=\"CENTER\">" : "<P>"));
      Text(depth + 1, Pick(6, 20));
      Line(Indent(depth) + "</P>");
    }
  }

  void List(int depth) {
    Line(Indent(depth) + (Pick(0, 1) ? "<UL>" : "<OL>"));
    for (int n = Pick(3, 8); n > 0; --n) {
      Line(Indent(depth + 1) + "<LI>");
      Text(depth + 2, Pick(2, 6));
    }
    Line(Indent(depth) + "</UL>");
  }

  void LayoutTable(int section, int depth) {
    Line(Indent(depth) + "<!-- section " + std::to_string(section) + ": " + Words(2, 4) + " -->");
    Line(Indent(depth) + "<A NAME=\"s" + std::to_string(section) + "\"></A>");
    Line(Indent(depth) + "<H2><FONT FACE=\"Arial\" COLOR=\"" + Color() + "\">" + Words(2, 5) +
         "</FONT></H2>");
    Line(Indent(depth) + "<TABLE BORDER=\"1\" CELLPADDING=\"4\" CELLSPACING=\"0\" WIDTH=\"100%\">");
    for (int row = Pick(1, 3); row > 0; --row) {
      Line(Indent(depth + 1) + "<TR>");
      Line(Indent(depth + 2) + "<TD VALIGN=\"TOP\" WIDTH=\"30%\" BGCOLOR=\"" + Color() + "\">");
      Text(depth + 3, Pick(2, 5));
      Line(Indent(depth + 2) + "</TD>");
      Line(Indent(depth + 2) + "<TD VALIGN=\"TOP\">");
      if (Pick(0, 1)) {
        // A nested table of small cells, as price lists and schedules are written.
        Line(Indent(depth + 3) + "<TABLE BORDER=\"0\" CELLPADDING=\"2\" WIDTH=\"100%\">");
        for (int inner = Pick(2, 6); inner > 0; --inner) {
          Line(Indent(depth + 4) + "<TR><TD><FONT SIZE=\"2\">" + Words(1, 4) +
               "</FONT></TD><TD ALIGN=\"RIGHT\">" + std::to_string(Pick(1, 999)) +
               ",50 €</TD></TR>");
        }
        Line(Indent(depth + 3) + "</TABLE>");
      }
      Paragraphs(depth + 3, Pick(1, 2));
      Line(Indent(depth + 2) + "</TD>");
      Line(Indent(depth + 1) + "</TR>");
    }
    Line(Indent(depth) + "</TABLE>");
  }

  std::mt19937 Random;
  std::string Out;
};

// ---------------------------------------------------------------- the user

// ---------------------------------------------------------------- the run

// Samples of one measure at one size, in seconds: the operation and, taken right after
// each operation, its plain-file baseline.
struct Samples {
  std::vector<double> Operation;
  std::vector<double> Baseline;
  std::vector<double> Faults;  // minor page faults during the operation
};

// The main window on a fresh program directory, with the generated pages beside it.
class Bench {
 public:
  Bench() {
    for (const int kb : {10, 1024, 5120}) {
      const QByteArray bytes = PageGenerator(unsigned(kb)).Generate(qsizetype(kb) * 1024);
      for (const char* copy : {"a", "b", "save"}) Write(PagePath(kb, copy), bytes);
    }
    ShellEnvironment environment;
    environment.ProgramDir = Folders.ProgramDir();
    environment.Ask = &Ask;
    Form = std::make_unique<TForm1>(environment);
    Form->Start();
    // The library alone, with the same accessibility set-up as the program's editors
    // (installed by the first of them above), in a window of the editor's size.
    EditorAccessible::Install();
    Bare = std::make_unique<QsciScintilla>();
    Bare->setUtf8(true);
    Bare->resize(Form->WebPage->size());
    Bare->show();
  }

  ~Bench() {
    CloseAll();
    Bare.reset();
    Form.reset();
  }

  // The bare editor's setText of a file's bytes (read beforehand), with the repaint that
  // shows them, as LoadFile and a tab change show theirs.
  double BareSetText(const QByteArray& bytes) {
    Bare->clear();
    QApplication::processEvents();
    const Clock::time_point start = Clock::now();
    Bare->setText(QString::fromUtf8(bytes));
    const double seconds = SecondsSince(start);
    if (Bare->length() == 0) std::fprintf(stderr, "the bare editor took no text\n");
    return seconds;
  }

  QString PagePath(int kb, const char* copy) const {
    return Pages.filePath(QStringLiteral("page_%1kb_%2.htm").arg(kb).arg(QLatin1String(copy)));
  }
  QString RawCopyPath() const { return Pages.filePath(QStringLiteral("raw_copy.htm")); }

  static QByteArray Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
  }

  // Lets the window paint, then ends the preview's render of the page: WebEngine lays out
  // a page of megabytes for many seconds in a renderer process of its own, which would take
  // the CPU from the next measurements, and a stop() that comes before the load has begun
  // is ignored. So the renderer (this program's own child) is killed; the next render
  // starts a new one. Each measured operation still pays for handing its text to the
  // preview. The preview reports the ended render as a failed one; that is this bench's
  // doing, so such warnings are dropped here.
  void Settle() {
    const qsizetype complaints = Ask.Complaints.size();
    const Clock::time_point start = Clock::now();
    Clock::time_point quietSince = start;
    for (;;) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      if (Form->HTMLSplit->Busy()) {
        const qint64 renderer = Form->HTMLSplit->page()->renderProcessPid();
        if (renderer > 0)
          ::kill(pid_t(renderer), SIGKILL);
        else
          Form->HTMLSplit->stop();
        quietSince = Clock::now();
      } else if (SecondsSince(quietSince) > 0.05) {
        break;  // a render that ends can start the one it held back: wait until none does
      }
      if (SecondsSince(start) > 10) {
        ++SettleTimeouts;
        break;
      }
      QThread::msleep(5);
    }
    Ask.Complaints.resize(complaints);
  }

  void CloseAll() {
    Form->Pages().CloseAllPages();
    Settle();
  }

  // The first error or warning the program showed since the last call, if any.
  QString TakeComplaint() {
    const QString first = Ask.Complaints.value(0);
    Ask.Complaints.clear();
    return first;
  }

  AutoPrompts Ask;
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<QsciScintilla> Bare;
  std::map<std::string, std::map<int, Samples>> Results;  // measure -> page size (KB)
  int SettleTimeouts = 0;

 private:
  BenchProgram Folders;
  QTemporaryDir PagesHolder;
  QDir Pages{PagesHolder.path()};
};

Bench* Run = nullptr;

// Plain reading of the whole page and writing it to another file.
double RawReadWrite(const QString& path) {
  // A new file each time: ext4 flushes a file truncated to nothing and written again when
  // it is closed, which would make the baseline a measure of the disk.
  QFile::remove(Run->RawCopyPath());
  const Clock::time_point start = Clock::now();
  QFile in(path);
  in.open(QIODevice::ReadOnly);
  const QByteArray bytes = in.readAll();
  QFile out(Run->RawCopyPath());
  out.open(QIODevice::WriteOnly);
  out.write(bytes);
  out.close();
  const double seconds = SecondsSince(start);
  if (bytes.isEmpty()) std::fprintf(stderr, "raw read of %s gave nothing\n", qPrintable(path));
  return seconds;
}

// Plain writing of bytes already in memory, to a new file as above.
double RawWrite(const QByteArray& bytes) {
  QFile::remove(Run->RawCopyPath());
  const Clock::time_point start = Clock::now();
  QFile out(Run->RawCopyPath());
  out.open(QIODevice::WriteOnly);
  out.write(bytes);
  out.close();
  return SecondsSince(start);
}

// The same bytes replacing a file the safe way: a temporary file, synced and renamed over.
double AtomicWrite(const QByteArray& bytes) {
  const Clock::time_point start = Clock::now();
  QSaveFile out(Run->RawCopyPath());
  out.open(QIODevice::WriteOnly);
  out.write(bytes);
  out.commit();
  return SecondsSince(start);
}

bool Failed(benchmark::State& state) {
  const QString complaint = Run->TakeComplaint();
  if (complaint.isEmpty()) return false;
  state.SkipWithError(complaint.toStdString().c_str());
  return true;
}

void Record(benchmark::State& state, const char* measure, double operation, double baseline,
            long faults = 0) {
  state.SetIterationTime(operation);
  Samples& samples = Run->Results[measure][int(state.range(0))];
  samples.Operation.push_back(operation);
  samples.Baseline.push_back(baseline);
  samples.Faults.push_back(double(faults));
}

// LoadFile of a page until the editor holds its text; the page is closed again (untimed)
// before the next one.
void BM_LoadFile(benchmark::State& state) {
  const int kb = int(state.range(0));
  const QString path = Run->PagePath(kb, "a");
  Run->CloseAll();
  PageDocuments& pages = Run->Form->Pages();
  for (auto _ : state) {
    const long faultsBefore = MinorFaults();
    const Clock::time_point start = Clock::now();
    const bool loaded = pages.LoadFile(path, false);
    const double operation = SecondsSince(start);
    const long faults = MinorFaults() - faultsBefore;
    if (!loaded || Run->Form->WebPage->TextLength() == 0) {
      state.SkipWithError("LoadFile did not load the page");
      break;
    }
    Run->Settle();
    pages.CloseActivePage();
    Run->Settle();
    if (Failed(state)) break;
    Record(state, "LoadFile", operation, Run->BareSetText(Bench::Read(path)), faults);
  }
}

// Changing between two open pages: the page left goes out to its working copy and the
// other comes in from its own.
void BM_TabChange(benchmark::State& state) {
  const int kb = int(state.range(0));
  const QString paths[2] = {Run->PagePath(kb, "a"), Run->PagePath(kb, "b")};
  Run->CloseAll();
  PageDocuments& pages = Run->Form->Pages();
  pages.LoadFile(paths[0], false);
  pages.LoadFile(paths[1], false);
  Run->Settle();
  int next = 0;
  for (auto _ : state) {
    const long faultsBefore = MinorFaults();
    const Clock::time_point start = Clock::now();
    Run->Form->WebPageTabs->setCurrentIndex(next);
    const double operation = SecondsSince(start);
    const long faults = MinorFaults() - faultsBefore;
    if (pages.CurrentFileName() != paths[next] || Run->Form->WebPage->TextLength() == 0) {
      state.SkipWithError("the tab change did not bring the other page in");
      break;
    }
    Run->Settle();
    if (Failed(state)) break;
    Record(state, "Tab change", operation, Run->BareSetText(Bench::Read(paths[next])), faults);
    next ^= 1;
  }
  Run->CloseAll();
}

// Save of a page changed by one keystroke in its middle.
void BM_Save(benchmark::State& state) {
  const int kb = int(state.range(0));
  const QString path = Run->PagePath(kb, "save");
  Run->CloseAll();
  PageDocuments& pages = Run->Form->Pages();
  EditorSurface& editor = *Run->Form->WebPage;
  pages.LoadFile(path, false);
  Run->Settle();
  const int middle = editor.LineCount() / 2;
  bool insert = true;
  for (auto _ : state) {
    // Alternately type a character and take it away again, so the page keeps its size.
    editor.SetSelectionPoints({middle, 2, middle, insert ? 2 : 3});
    editor.ReplaceSelection(insert ? QStringLiteral("x") : QString());
    insert = !insert;
    Run->Settle();
    const long faultsBefore = MinorFaults();
    const Clock::time_point start = Clock::now();
    const bool saved = pages.Save1Click();
    const double operation = SecondsSince(start);
    const long faults = MinorFaults() - faultsBefore;
    if (!saved || editor.Modified()) {
      state.SkipWithError("Save1Click did not save the page");
      break;
    }
    if (Failed(state)) break;
    const QByteArray bytes = Bench::Read(path);
    Record(state, "Save", operation, AtomicWrite(bytes), faults);
    // A plain write without the safety, for reference.
    Run->Results["Save (plain)"][kb].Operation.push_back(operation);
    Run->Results["Save (plain)"][kb].Baseline.push_back(RawWrite(bytes));
  }
  Run->CloseAll();
}

// One character typed at the end of the page through the editor's key handling, with
// the repaint that shows it: `editor` is the program's page editor or the bare one.
void TypeAtTheEnd(benchmark::State& state, QsciScintilla& editor, const char* measure) {
  const int end = editor.lines() - 1;
  editor.setCursorPosition(end, editor.text(end).size());
  editor.setFocus();
  editor.ensureCursorVisible();
  Run->Settle();
  editor.viewport()->repaint();
  const int lengthBefore = editor.length();
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    const Clock::time_point start = Clock::now();
    QApplication::sendEvent(&editor, &press);
    QApplication::sendEvent(&editor, &release);
    editor.viewport()->repaint();
    const double operation = SecondsSince(start);
    Record(state, measure, operation, 0);
  }
  if (editor.length() != lengthBefore + int(state.iterations()))
    state.SkipWithError("the keystrokes did not reach the page");
}

void BM_Keystroke(benchmark::State& state) {
  const int kb = int(state.range(0));
  Run->CloseAll();
  Run->Form->Pages().LoadFile(Run->PagePath(kb, "a"), false);
  TypeAtTheEnd(state, *Run->Form->WebPage, "Keystroke");
  Run->CloseAll();
  Failed(state);
}

// The same in the bare editor holding the same page.
void BM_BareKeystroke(benchmark::State& state) {
  const int kb = int(state.range(0));
  Run->BareSetText(Bench::Read(Run->PagePath(kb, "a")));
  TypeAtTheEnd(state, *Run->Bare, "Bare keystroke");
  Run->Bare->clear();
}

// The same plain-file figures, measured on their own before and after the operations:
// a second baseline, since a baseline taken right after an operation can be slowed by it.
void BM_RawReadWrite(benchmark::State& state) {
  const int kb = int(state.range(0));
  const QString path = Run->PagePath(kb, "a");
  for (auto _ : state) {
    const double seconds = RawReadWrite(path);
    state.SetIterationTime(seconds);
    Run->Results["raw read+write"][kb].Operation.push_back(seconds);
  }
}

void BM_RawWrite(benchmark::State& state) {
  const int kb = int(state.range(0));
  const QByteArray bytes = Bench::Read(Run->PagePath(kb, "a"));
  for (auto _ : state) {
    const double seconds = RawWrite(bytes);
    state.SetIterationTime(seconds);
    Run->Results["raw write"][kb].Operation.push_back(seconds);
  }
}

constexpr int kSizes[] = {1024, 5120};

void Register() {
  // Fixed counts: every iteration of an operation also waits for the window to settle,
  // which Google Benchmark's own estimate of the iterations needed does not see.
  auto operation = [](benchmark::internal::Benchmark* b, int iterations) {
    for (const int kb : kSizes) b->Arg(kb);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
  };
  auto raw = [](benchmark::internal::Benchmark* b) {
    for (const int kb : kSizes) b->Arg(kb);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
  };
  raw(benchmark::RegisterBenchmark("RawReadWrite", BM_RawReadWrite));
  raw(benchmark::RegisterBenchmark("RawWrite", BM_RawWrite));
  operation(benchmark::RegisterBenchmark("LoadFile", BM_LoadFile), 15);
  operation(benchmark::RegisterBenchmark("TabChange", BM_TabChange), 20);
  operation(benchmark::RegisterBenchmark("Save", BM_Save), 30);
  raw(benchmark::RegisterBenchmark("RawReadWrite", BM_RawReadWrite));
  raw(benchmark::RegisterBenchmark("RawWrite", BM_RawWrite));
  for (auto* keys : {benchmark::RegisterBenchmark("Keystroke", BM_Keystroke),
                     benchmark::RegisterBenchmark("BareKeystroke", BM_BareKeystroke)})
    keys->Arg(10)->Arg(5120)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);
}

QString SizeText(int kb) {
  return kb >= 1024 ? QStringLiteral("%1 MB").arg(kb / 1024) : QStringLiteral("%1 KB").arg(kb);
}

void PrintSummary() {
  struct Row {
    const char* Measure;
    const char* Floor;      // measured side by side in every iteration
    const char* Reference;  // plain file figures measured on their own
    double Target;
  };
  const Row rows[] = {
      {"LoadFile", "bare setText", "raw read+write", 1.5},
      {"Tab change", "bare setText", "raw read+write", 2},
      {"Save", "QSaveFile", "raw write", 1.5},
  };
  std::printf(
      "\nSummary: medians in ms; faults: minor page faults during the operation. Each\n"
      "operation is set against its floor taken right after it in every iteration; plain\n"
      "file reads and writes, measured on their own, are printed for reference.\n\n");
  std::printf("%-10s %-5s %8s %7s  %-14s %9s %7s  %-14s %9s  %s\n", "measure", "page", "time",
              "faults", "floor", "time", "ratio", "reference", "time", "target (5 MB)");
  const auto verdict = [](double ratio, double target) {
    return QStringLiteral("<= %1x: %2")
        .arg(target)
        .arg(ratio <= target ? QStringLiteral("met") : QStringLiteral("MISSED"));
  };
  for (const Row& row : rows) {
    for (const int kb : kSizes) {
      const auto found = Run->Results[row.Measure].find(kb);
      if (found == Run->Results[row.Measure].end()) continue;
      const double operation = Median(found->second.Operation);
      const double floor = Median(found->second.Baseline);
      const double ratio = floor > 0 ? operation / floor : 0;
      const double reference = Median(Run->Results[row.Reference][kb].Operation);
      std::printf("%-10s %-5s %8.1f %7.0f  %-14s %9.1f %6.2fx  %-14s %9.1f  %s\n", row.Measure,
                  qPrintable(SizeText(kb)), operation * 1e3, Median(found->second.Faults),
                  row.Floor, floor * 1e3, ratio, row.Reference, reference * 1e3,
                  kb == 5120 ? qPrintable(verdict(ratio, row.Target)) : "");
    }
  }
  const auto median = [](const char* measure, int kb) {
    const auto& samples = Run->Results[measure];
    return samples.count(kb) ? Median(samples.at(kb).Operation) : 0.0;
  };
  const double large = median("Keystroke", 5120);
  const struct {
    const char* Floor;
    double Time;
    double Target;
  } keyFloors[] = {
      {"same in 10 KB", median("Keystroke", 10), 2},
      {"bare editor", median("Bare keystroke", 5120), 1.2},
  };
  for (const auto& floor : keyFloors) {
    const double ratio = floor.Time > 0 ? large / floor.Time : 0;
    std::printf("%-10s %-5s %8.3f %7s  %-14s %9.3f %6.2fx  %-14s %9s  %s\n", "Keystroke", "5 MB",
                large * 1e3, "", floor.Floor, floor.Time * 1e3, ratio, "", "",
                qPrintable(verdict(ratio, floor.Target)));
  }
  std::printf("%-10s %-5s %8.3f %7s  (the bare editor in a 10 KB page, for reference)\n",
              "Keystroke", "10 KB", median("Bare keystroke", 10) * 1e3, "");
  if (Run->SettleTimeouts > 0)
    std::printf("\nThe preview did not come to rest %d time(s); times after those are suspect.\n",
                Run->SettleTimeouts);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  Bench bench;
  Run = &bench;
  Register();
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  Run = nullptr;
  return 0;
}
