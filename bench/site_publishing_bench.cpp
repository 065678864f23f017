// Publishing and the project-wide tools, each set against a baseline measured in the same
// run, interleaved with it: sending 200 small files and one large file to a local FTP
// server against curl -T sending the same bytes to the same server; collecting the files
// of a 200-page project against reading the pages and running the evaluation on their
// text; an index of 5,000 images against one insertion of the same text with one preview
// refresh. The machines this runs on are shared, so the summary gives medians and ratios
// from the same run, and nothing fails.

#include <benchmark/benchmark.h>

#include "bench_timing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "auto_prompts.h"
#include "core/page_text.h"
#include "core/site_files.h"
#include "ftp_test_server.h"
#include "platform/editor_surface.h"
#include "platform/file_browser.h"
#include "platform/ftp_client.h"
#include "platform/html_viewer.h"
#include "platform/settings_store.h"
#include "projects/image_index_form.h"
#include "shell/page_documents.h"
#include "shell/preview.h"
#include "shell/tform1.h"

namespace {

using bench_timing::Median;
using bench_timing::SecondsSince;
using bench_timing::WaitUntil;
using Clock = bench_timing::Clock;

// Durations in seconds for one named pair. Target and BaselineName stay empty strings until the
// benchmark's loop has ended.
struct Samples {
  std::vector<double> Operation;
  std::vector<double> Baseline;
  const char* Target = "";
  const char* BaselineName = "";
};
// Shared by every benchmark and PrintSummary. Being a std::map, the summary lists the pairs in
// alphabetical order of name.
std::map<std::string, Samples> Results;

// Times the operation and its baseline once each, alternating which goes first.
void Pair(benchmark::State& state, const std::string& name, int iteration,
          const std::function<bool()>& operation, const std::function<bool()>& baseline) {
  // operator[] makes the entry on the first call, so later iterations append to the same vectors.
  Samples& samples = Results[name];
  // The duration is stored before the result is checked, so a failed run is still timed. Returning
  // ok lets the && below skip the second run once the first fails.
  auto time = [&](const std::function<bool()>& run, std::vector<double>& into) {
    const Clock::time_point start = Clock::now();
    const bool ok = run();
    into.push_back(SecondsSince(start));
    if (!ok) state.SkipWithError((name + ": a run failed").c_str());
    return ok;
  };
  // Even iterations run the operation first and odd ones the baseline first. For example,
  // iteration 0 times our client before curl, and iteration 1 curl before our client.
  if (iteration % 2 == 0) {
    time(operation, samples.Operation) && time(baseline, samples.Baseline);
  } else {
    time(baseline, samples.Baseline) && time(operation, samples.Operation);
  }
  // Only the operation's latest sample becomes the iteration time. Baseline samples reach only the
  // summary.
  state.SetIterationTime(samples.Operation.back());
}

// Deterministic contents: byte i is (i * 31 + seed) & 0xff. For example, seed 7 gives 7, 38, 69,
// so each seed gives a differently filled file.
QByteArray Bytes(qint64 size, int seed) {
  QByteArray bytes(size, '\0');
  for (qint64 i = 0; i < size; ++i) bytes[i] = char((i * 31 + seed) & 0xff);
  return bytes;
}

void Write(const QString& path, const QByteArray& bytes) {
  // Parent folders are made first, so paths such as images/pic0.gif can be written into an empty
  // temporary folder.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// ---------------------------------------------------------------- FTP

struct FtpRun {
  FtpTestServer Server;
  QTemporaryDir Local;
  QStringList Small;
  QString Large;
  // False when Server.Start() failed. The files are still written, and each FTP benchmark then
  // skips with an error.
  bool Started = false;

  // Writes 200 files of 10 KB, each seeded by its index, plus one 20 MB file with seed 7, into the
  // temporary folder.
  FtpRun() {
    Started = Server.Start();
    for (int n = 0; n < 200; ++n) {
      Small << QStringLiteral("small%1.bin").arg(n);
      Write(Local.filePath(Small.back()), Bytes(10 * 1024, n));
    }
    Large = QStringLiteral("large.bin");
    Write(Local.filePath(Large), Bytes(20 * 1024 * 1024, 7));
  }

  // Our client: one login, then each file under a temporary name renamed over the old one.
  bool SendOurs(const QStringList& names, const QString& folder) {
    // A new client on each call, so every timed run includes connecting and logging in, as curl's
    // does.
    FtpClient client;
    client.SetLogin({QStringLiteral("127.0.0.1"), Server.Port(), FtpTestServer::User,
                     FtpTestServer::Password, 60000});
    // A failed connection returns false, which Pair turns into a skipped benchmark.
    if (!client.Connect()) return false;
    // Stops at the first upload that fails.
    for (const QString& name : names)
      if (!client.Upload(Local.filePath(name), folder + QLatin1Char('/') + name,
                         FtpClient::Mode::Binary))
        return false;
    return true;
  }
  // curl, the command-line tool, sending the same files over one connection.
  bool SendCurl(const QStringList& names, const QString& folder) {
    QStringList paths;
    for (const QString& name : names) paths << Local.filePath(name);
    QProcess curl;
    // One file is passed as a plain path. Several go in curl's {a,b,c} form, so one process sends
    // them all. The URL ends in a slash so curl appends each file's own name, and
    // --ftp-create-dirs makes the folder.
    curl.start(
        QStringLiteral("curl"),
        {QStringLiteral("-s"), QStringLiteral("--ftp-create-dirs"), QStringLiteral("--user"),
         QString::fromLatin1(FtpTestServer::User) + QLatin1Char(':') +
             QString::fromLatin1(FtpTestServer::Password),
         QStringLiteral("-T"),
         names.size() == 1 ? paths.front()
                           : QLatin1Char('{') + paths.join(QLatin1Char(',')) + QLatin1Char('}'),
         QStringLiteral("ftp://127.0.0.1:%1/%2/").arg(Server.Port()).arg(folder)});
    // curl gets end of input on its standard input at once.
    curl.closeWriteChannel();
    // Waits up to 300000 ms. Success needs both a normal exit and exit code 0.
    return curl.waitForFinished(300000) && curl.exitStatus() == QProcess::NormalExit &&
           curl.exitCode() == 0;
  }
  // Both send to fresh folders: this server takes much longer to let curl replace a file
  // than to create one, which would flatter us.
  void Clear() {
    for (const char* folder : {"ours", "curl"})
      QDir(Server.Path(QLatin1String(folder))).removeRecursively();
  }
  // Compares sizes only. A file that never arrived reads as size 0, so it fails against any
  // non-empty local file.
  bool Arrived(const QStringList& names, const QString& folder) {
    for (const QString& name : names)
      if (QFileInfo(Server.Path(folder + QLatin1Char('/') + name)).size() !=
          QFileInfo(Local.filePath(name)).size())
        return false;
    return true;
  }
};
// Released in PrintSummary, which removes the server and the temporary files before printing.
std::unique_ptr<FtpRun> TheFtpRun;
// The server and the files, made on first use (after the application is up).
FtpRun* FtpRunning() {
  // Built on the first call, by whichever FTP benchmark runs first, and reused by the other.
  if (!TheFtpRun) TheFtpRun = std::make_unique<FtpRun>();
  return TheFtpRun.get();
}

void BM_SendSmallFiles(benchmark::State& state) {
  FtpRun* Ftp = FtpRunning();
  // Returning here means Pair is never called, so this pair has no entry in Results and is left
  // out of the summary.
  if (!Ftp->Started) return state.SkipWithError("the local FTP server did not start");
  int iteration = 0;
  for (auto _ : state) {
    // Runs before each pair, so both sides of every pair send into folders that do not exist yet.
    Ftp->Clear();
    Pair(
        state, "200 files of 10 KB", iteration++,
        [Ftp] { return Ftp->SendOurs(Ftp->Small, "ours") && Ftp->Arrived(Ftp->Small, "ours"); },
        [Ftp] { return Ftp->SendCurl(Ftp->Small, "curl") && Ftp->Arrived(Ftp->Small, "curl"); });
  }
  // Set after the loop, because Pair creates the entry on its first call.
  Results["200 files of 10 KB"].Target = "1.5x";
  Results["200 files of 10 KB"].BaselineName = "curl -T";
}
// A fixed count of 5 iterations, and with manual time the reported figure is the value Pair passes
// to SetIterationTime, not the loop's wall time.
BENCHMARK(BM_SendSmallFiles)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SendLargeFile(benchmark::State& state) {
  FtpRun* Ftp = FtpRunning();
  if (!Ftp->Started) return state.SkipWithError("the local FTP server did not start");
  const QStringList large{Ftp->Large};
  int iteration = 0;
  for (auto _ : state) {
    Ftp->Clear();
    Pair(
        state, "one file of 20 MB", iteration++,
        [&] { return Ftp->SendOurs(large, "ours") && Ftp->Arrived(large, "ours"); },
        [&] { return Ftp->SendCurl(large, "curl") && Ftp->Arrived(large, "curl"); });
  }
  Results["one file of 20 MB"].Target = "1.2x";
  Results["one file of 20 MB"].BaselineName = "curl -T";
}
BENCHMARK(BM_SendLargeFile)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- collecting

void BM_CollectProjectFiles(benchmark::State& state) {
  QTemporaryDir site;
  QStringList pages;
  // Page n holds 100 paragraphs. Line l refers to picture (n + l) % 150 and page (n + l) % 200, so
  // across all pages every one of the 150 picture names appears.
  for (int n = 0; n < 200; ++n) {
    pages << QStringLiteral("page%1.htm").arg(n);
    QString text =
        QStringLiteral("<HTML><TITLE>Page %1</TITLE><BODY BACKGROUND=\"back.gif\">\r\n").arg(n);
    for (int line = 0; line < 100; ++line)
      text += QStringLiteral(
                  "<P><IMG SRC=\"images/pic%1.gif\"> <A HREF=\"page%2.htm\">next</A> "
                  "<A HREF=\"http://example.com/\">out</A> text of the paragraph</P>\r\n")
                  .arg((n + line) % 150)
                  .arg((n + line) % 200);
    Write(site.filePath(pages.back()), text.toUtf8());
  }
  // Only even-numbered pictures are written, so 75 of the 150 named pictures exist.
  for (int n = 0; n < 150; n += 2)
    Write(site.filePath(QStringLiteral("images/pic%1.gif").arg(n)), Bytes(500, n));
  Write(site.filePath(QStringLiteral("back.gif")), Bytes(100, 1));
  qint64 collected = 0;
  int iteration = 0;
  for (auto _ : state) {
    Pair(
        state, "collecting a 200-page project", iteration++,
        [&] {
          const CollectedReferences found = CollectReferences(site.path(), pages, pages);
          collected = qint64(found.Files.size());
          // On disk are 75 pictures and back.gif, 76 files besides the pages. Any other count
          // makes the run a failure.
          return collected == 76;
        },
        [&] {
          // Sums the files found on each page, so a picture shared by pages counts once per page.
          // The only check is that something was found.
          int located = 0;
          for (const QString& page : pages) {
            QFile file(site.filePath(page));
            if (!file.open(QIODevice::ReadOnly)) return false;
            located += int(
                EvaluatePageText(DecodePage(file.readAll()).Text, site.path()).FilesFound().size());
          }
          return located > 0;
        });
  }
  // Reports the count from the last operation run.
  state.counters["files"] = double(collected);
  Results["collecting a 200-page project"].Target = "2x";
  Results["collecting a 200-page project"].BaselineName = "read + evaluate each page";
}
BENCHMARK(BM_CollectProjectFiles)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- image index

// Plays the image index dialog: the folder of images, then Create.
class IndexPrompts : public AutoPrompts {
 public:
  QString Folder;
  // Any other dialog is rejected. For the index form, the folder is set in its browser and the
  // dialog accepted, as if Create were pressed.
  int RunModal(QDialog& dialog) override {
    auto* index = dynamic_cast<TImageIndexForm*>(&dialog);
    if (!index) return QDialog::Rejected;
    index->Browser->SetDirectory(Folder);
    return QDialog::Accepted;
  }
};

void BM_ImageIndex(benchmark::State& state) {
  QTemporaryDir program;
  QTemporaryDir config;
  QTemporaryDir images;
  // Qt's settings on Linux follow XDG_CONFIG_HOME, so what is written below goes into the
  // temporary folder rather than the user's configuration.
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  {
    SettingsStore store;
    store.WriteBool(QStringLiteral("Helpers"), QStringLiteral("ShowTipOfTheDay"), false);
  }
  QStringList names;
  for (int n = 0; n < 5000; ++n) {
    // Names are padded to four digits, for example n = 7 gives image0007.gif. Each file holds only
    // the six bytes GIF89a.
    names << QStringLiteral("image%1.gif").arg(n, 4, 10, QLatin1Char('0'));
    Write(images.filePath(names.back()), "GIF89a");
  }
  IndexPrompts ask;
  ask.Folder = images.path();
  ShellEnvironment environment;
  environment.ProgramDir = program.path() + QLatin1Char('/');
  environment.Ask = &ask;
  TForm1 form(environment);
  form.Start();
  const QString heading = QStringLiteral("<CENTER><H2>Image Index</H2></CENTER>\r\n");
  // The expected text is computed once, outside the timed runs, with CRLF line ends.
  const QString lines = ImageIndexLines(images.path(), names, QStringLiteral("\r\n"));
  auto idle = [&form] { return WaitUntil([&form] { return !form.HTMLSplit->Busy(); }); };
  // Both runs start from the same text, the heading alone, and from an idle preview.
  auto reset = [&] {
    form.WebPage->setText(heading);
    return idle();
  };
  int iteration = 0;
  for (auto _ : state) {
    Pair(
        state, "an index of 5,000 images", iteration++,
        [&] {
          if (!reset()) return false;
          form.Command(QStringLiteral("CreateIndexofImages1"))->trigger();
          // Success needs the page to be exactly the heading followed by the index lines.
          return idle() && form.WebPage->WholeText() == heading + lines;
        },
        [&] {
          if (!reset()) return false;
          form.WebPage->Append(lines);
          // An explicit refresh is requested only when AutoUpdate is off.
          if (!form.Settings.AutoUpdate) form.Previewer().UpdateWebView();
          return idle();
        });
  }
  // Pages are closed while the form and its temporary folders still exist.
  form.Pages().CloseAllPages();
  Results["an index of 5,000 images"].Target = "2x";
  Results["an index of 5,000 images"].BaselineName = "one insertion + one refresh";
}
BENCHMARK(BM_ImageIndex)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintSummary() {
  TheFtpRun.reset();
  std::printf(
      "\nSite publishing, medians of interleaved runs (target: at most the ratio shown):\n");
  for (const auto& [name, samples] : Results) {
    const double ours = Median(samples.Operation);
    const double base = Median(samples.Baseline);
    // The ratio is ours over base, for example 120 ms against 100 ms prints 1.20x. It prints 0
    // when the baseline median is not positive. The run count is the number of operation samples.
    std::printf("  %-32s %9.1f ms, %s %9.1f ms: %5.2fx (target %s, %zu runs)\n", name.c_str(),
                ours * 1e3, samples.BaselineName, base * 1e3, base > 0 ? ours / base : 0.0,
                samples.Target, samples.Operation.size());
  }
}

}  // namespace

// PrintSummary is handed over as the callback that prints once the benchmarks have run.
int main(int argc, char** argv) { return bench_timing::RunBenchmarks(argc, argv, PrintSummary); }
