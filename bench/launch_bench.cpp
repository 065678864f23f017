// Launch to a shown main window: the program started as a user starts it, until its
// editor is first painted, set against a bare program (this one, with --bare) with one
// QScintilla editor and one web view started the same way, launched in turns in the same
// run. Both run offscreen on fresh settings and data folders, which the first, untimed
// launch of each seeds. The machines this runs on are shared, so the ratio is printed and
// a missed target does not fail the run.

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSplitter>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <cstdio>
#include <vector>

#include "bench_timing.h"

namespace {

// Writes "shown" once `watched` is first painted.
class FirstPaint : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !Said) {
      Said = true;
      std::printf("shown\n");
      std::fflush(stdout);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool Said = false;
};

int BareProgram(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QSplitter window(Qt::Vertical);
  auto* editor = new QsciScintilla(&window);
  editor->setUtf8(true);
  auto* view = new QWebEngineView(&window);
  view->setHtml(QStringLiteral("<html><body></body></html>"));
  editor->viewport()->installEventFilter(new FirstPaint(&window));
  window.resize(800, 600);
  window.show();
  return app.exec();
}

// Milliseconds from the start of `program` until it says its window is shown; -1 when it
// does not within a minute. The program is ended right after.
double Launch(const QString& program, const QStringList& arguments,
              const QProcessEnvironment& environment) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer clock;
  clock.start();
  child.start(program, arguments);
  double shown = -1;
  while (child.waitForReadyRead(60000)) {
    if (child.readAllStandardOutput().contains("shown")) {
      shown = double(clock.nsecsElapsed()) / 1e6;
      break;
    }
  }
  child.kill();
  child.waitForFinished();
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && qstrcmp(argv[1], "--bare") == 0) return BareProgram(argc, argv);
  QCoreApplication app(argc, argv);
  // A count of launches may be given; the benchmark options `make bench` passes are not.
  bool counted = false;
  const int given = argc > 1 ? QByteArray(argv[1]).toInt(&counted) : 0;
  const int rounds = counted && given > 0 ? given : 10;
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("QUORVANE_REPORT_SHOWN"), QStringLiteral("1"));
  if (!environment.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                       QStringLiteral("--disable-gpu"));
  const QString self = QCoreApplication::applicationFilePath();
  const QString program = QStringLiteral(QUORVANE_PROGRAM);
  std::vector<double> ours;
  std::vector<double> bare;
  for (int round = 0; round <= rounds; ++round) {
    const double a = Launch(program, {}, environment);
    const double b = Launch(self, {QStringLiteral("--bare")}, environment);
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "a launch did not show its window (program %.0f, bare %.0f)\n", a, b);
      return 1;
    }
    if (round == 0) continue;  // the first launch seeds the folders
    ours.push_back(a);
    bare.push_back(b);
    std::printf("launch %2d: program %7.1f ms, bare %7.1f ms\n", round, a, b);
  }
  const double program_ms = bench_timing::Median(ours);
  const double bare_ms = bench_timing::Median(bare);
  const double ratio = bare_ms > 0 ? program_ms / bare_ms : 0;
  std::printf(
      "\nLaunch to a shown window, medians of %d: program %.1f ms, bare %.1f ms, ratio "
      "%.2f (target <= 1.2: %s)\n",
      rounds, program_ms, bare_ms, ratio, ratio <= 1.2 ? "met" : "MISSED");
  return 0;
}
