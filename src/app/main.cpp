#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSessionManager>
#include <csignal>
#include <cstdio>
#include <utility>

#include "platform/crash_log.h"
#include "platform/editor_surface.h"
#include "platform/end_signals.h"
#include "platform/first_paint.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "shell/splash.h"
#include "shell/tform1.h"

namespace {

struct CommandLine {
  QStringList Files;  // absolute paths
  int ExitCode = -1;  // set when the program should stop right away
};

// Answers --help and --version before any window exists, so both work without a display.
CommandLine ReadCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Quorvane: write web pages by hand, with help at every step."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Pages to open."),
                               QStringLiteral("[FILE...]"));
  CommandLine line;
  if (!parser.parse(arguments)) {
    std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
    line.ExitCode = 2;
  } else if (parser.isSet(help)) {
    std::printf("%s", qPrintable(parser.helpText()));
    line.ExitCode = 0;
  } else if (parser.isSet(version)) {
    std::printf("quorvane %s\n", QUORVANE_VERSION);
    line.ExitCode = 0;
  }
  for (const QString& file : parser.positionalArguments())
    line.Files << QDir::cleanPath(QDir::current().absoluteFilePath(file));
  return line;
}

// Writes "shown" on the standard output at the first paint of the watched widget.
class FirstPaintReport : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      std::printf("shown\n");
      std::fflush(stdout);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
  const CommandLine line = ReadCommandLine(argc, argv);
  if (line.ExitCode >= 0) return line.ExitCode;

  // A crash or an abort leaves its backtrace in the settings folder for the next report.
  const QString settingsDir = QFileInfo(SettingsStore::DefaultPath()).absolutePath();
  if (!QDir().mkpath(settingsDir) || !InstallCrashLog(settingsDir + QStringLiteral("/crash.log")))
    std::fprintf(stderr, "quorvane: cannot write a crash log in %s\n", qPrintable(settingsDir));

  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("com.halvorend.Quorvane"));

  // A program already running for these folders takes the files; this launch is done.
  const QString programDir = ProgramFolder::UserDir();
  SingleInstance instance(SettingsStore::DefaultPath() + QLatin1Char('\n') + programDir);
  if (instance.HandOver(line.Files)) return 0;
  const ProgramFolder::SeedResult seeded =
      ProgramFolder::Seed(ProgramFolder::ShippedDir(), programDir);
  QString why;
  if (!instance.Listen(&why))
    std::fprintf(stderr, "quorvane: a later launch cannot reach this window: %s\n",
                 qPrintable(why));

  QPointer<TSpash> splash = new TSpash;
  splash->show();
  app.processEvents();
  QApplication::setApplicationName(QStringLiteral("Quorvane 32"));

  DialogPrompts prompts;
  ShellEnvironment environment;
  environment.ProgramDir = programDir;
  environment.Ask = &prompts;
  TForm1 form(environment);
  prompts.SetParent(&form);
  // The launch benchmark's signal that the window is on screen: the editor's first paint.
  if (qEnvironmentVariableIsSet("QUORVANE_REPORT_SHOWN"))
    form.WebPage->viewport()->installEventFilter(new FirstPaintReport(&form));
  // Shutdown, logout or a closed terminal end the program without a close: what a close
  // keeps is written first, and the open pages are offered back at the next start.
  EndSignals endSignals({SIGTERM, SIGHUP, SIGINT});
  QObject::connect(&endSignals, &EndSignals::Received, &form, [&form, ending = false]() mutable {
    // exit(), not quit(): quit() would first close the window, which asks about every
    // modified page. A second signal while something could not be written ends at once.
    if (!std::exchange(ending, true)) form.SaveForSessionEnd();
    QCoreApplication::exit(0);
  });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                   [&form](QSessionManager&) { form.SaveForSessionEnd(); });
  if (splash) splash->close();
  // The window is painted first; the web engine, the last page and any first dialog come
  // right after, so that it is on screen as soon as it can be.
  form.ShowBeforeStart();
  AfterFirstPaint(*form.WebPage->viewport(), [&] {
    if (!seeded.Errors.isEmpty())
      prompts.Warn(QStringLiteral("Some of the program's files could not be set up in %1:\n%2")
                       .arg(programDir, seeded.Errors.join(QLatin1Char('\n'))));
    form.Start(line.Files);
    // Files handed over while the window was being built are opened now.
    // Opened from the event loop, never inside a dialog the user is answering.
    // app.exec() is the top event loop (level 1).
    instance.SetReceiver([&form](const QStringList& files) { form.OpenPages(files); },
                         [] { return SingleInstance::AskingTheUser(1); });
  });
  return app.exec();
}
