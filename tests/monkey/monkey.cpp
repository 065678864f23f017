// The command monkey: random sessions of a user on real pages, each in a child process so
// that a crash is counted and the run goes on. MONKEY_SECONDS bounds the run (60 by
// default); SEED replays one sequence. A failing sequence prints its seed and its actions.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "core/open_pages_record.h"
#include "core/page_text.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "shell/page_documents.h"
#include "shell/tform1.h"

// The sanitizers' settings of the test suite, also when the program is run by hand from bin/.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0:new_delete_type_mismatch=0:abort_on_error=1";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

constexpr int ExitLost = 3;

void Log(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
  return file.readAll();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The real pages the sessions work on, and files of this repository that stand for the
// user's other files: none of them may change, as the monkey only ever writes copies.
struct Source {
  QString Path;
  QString Package;  // Debian package that ships it, empty for the repository's own
};

const std::vector<Source>& Sources() {
  static const std::vector<Source> sources = {
      {"/usr/share/doc/libexpat1-dev/expat.html/reference.html", "libexpat1-dev"},
      {"/usr/share/doc/libxslt1-dev/html/intro.html", "libxslt1-dev"},
      {"/usr/share/doc/zlib1g-dev/examples/zlib_how.html", "zlib1g-dev"},
      {QUORVANE_TESTS_DIR "/property/pages/cp1252.htm", ""},
      {QUORVANE_TESTS_DIR "/property/pages/crlf.htm", ""},
      {QUORVANE_TESTS_DIR "/projects/fixtures/manual_page.html", ""},
  };
  return sources;
}

// A project: two pages, a style sheet and pictures, from the expat manual.
const std::vector<Source>& ProjectSources() {
  static const std::vector<Source> sources = {
      {"/usr/share/doc/libexpat1-dev/expat.html/index.html", "libexpat1-dev"},
      {"/usr/share/doc/libexpat1-dev/expat.html/style.css", "libexpat1-dev"},
      {"/usr/share/doc/libxslt1-dev/html/node.gif", "libxslt1-dev"},
  };
  return sources;
}

QByteArray Digest(const QString& path) {
  return QCryptographicHash::hash(ReadBytes(path), QCryptographicHash::Sha256);
}

// ------------------------------------------------------------------ questions

// The real dialogs, answered from inside their own event loop after things the user did
// not do have happened there: a zero timer posted before exec() runs the injected events,
// then presses an answer picked at random.
class MonkeyPrompts : public DialogPrompts {
 public:
  using Injector = std::function<void()>;

  std::mt19937_64* Random = nullptr;
  QString PagesFolder;
  std::function<QStringList()> Candidates;  // files a file dialog may be answered with
  Injector Inject;                          // the events injected before an answer
  // Closing with "No" to every save question: set, every question is answered No (or its
  // most cautious answer) and nothing is injected.
  bool AnswerNo = false;
  // Saving: overwrite questions are answered Yes, so a Save reaches the disk.
  bool AnswerYes = false;
  int Asked = 0;

  Answer Message(Kind kind, const QString& text, Buttons buttons) override {
    ++Asked;
    const QString shortText = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(90);
    // Logged when asked, not only when answered: a message that tells why something was
    // refused shows in a failing sequence's log even if its box never comes up.
    static const char* const kinds[] = {"information", "warning", "error", "question"};
    Log(QStringLiteral("      %1 \"%2\"").arg(QLatin1String(kinds[int(kind)]), shortText));
    Arm(
        [text](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          return box && box->text() == text;
        },
        [this, buttons](QWidget* w) {
          auto* box = static_cast<QMessageBox*>(w);
          QMessageBox::StandardButton pick = QMessageBox::Ok;
          std::vector<QMessageBox::StandardButton> choices;
          switch (buttons) {
            case Buttons::Ok:
              choices = {QMessageBox::Ok};
              break;
            case Buttons::OkCancel:
              choices = {QMessageBox::Ok, QMessageBox::Cancel};
              break;
            case Buttons::YesNo:
              choices = {QMessageBox::Yes, QMessageBox::No};
              break;
            case Buttons::YesNoCancel:
              choices = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
              break;
          }
          if (AnswerNo)
            pick = buttons == Buttons::Ok         ? QMessageBox::Ok
                   : buttons == Buttons::OkCancel ? QMessageBox::Cancel
                                                  : QMessageBox::No;
          else if (AnswerYes)
            pick = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? QMessageBox::Yes
                                                                                : QMessageBox::Ok;
          else
            pick = choices[Pick(choices.size())];
          Log(QStringLiteral("        answer: %1")
                  .arg(box->button(pick) ? box->button(pick)->text().remove('&')
                                         : QStringLiteral("closed")));
          if (QAbstractButton* button = box->button(pick))
            button->click();
          else
            box->reject();
        });
    return DialogPrompts::Message(kind, text, buttons);
  }

  std::optional<QString> Input(const QString& caption, const QString& prompt,
                               const QString& value) override {
    ++Asked;
    Arm([](QWidget* w) { return qobject_cast<QInputDialog*>(w) != nullptr; },
        [this, caption](QWidget* w) {
          auto* dialog = static_cast<QInputDialog*>(w);
          const int choice = AnswerNo ? 3 : int(Pick(4));
          const QStringList files = Files();
          const QString name = choice == 0   ? QString()
                               : choice == 1 ? (files.isEmpty() ? QStringLiteral("x")
                                                                : files[int(Pick(files.size()))])
                                             : QStringLiteral("monkey");
          Log(QStringLiteral("      input \"%1\": %2")
                  .arg(caption, choice == 3 ? QStringLiteral("cancel") : '"' + name + '"'));
          if (choice == 3) {
            dialog->reject();
          } else {
            dialog->setTextValue(name);
            dialog->accept();
          }
        });
    return DialogPrompts::Input(caption, prompt, value);
  }

  std::optional<QString> OpenFile(const FileRequest& request) override {
    ArmFile(false);
    return DialogPrompts::OpenFile(request);
  }
  std::optional<QStringList> OpenFiles(const FileRequest& request) override {
    ArmFile(false);
    return DialogPrompts::OpenFiles(request);
  }
  std::optional<QString> SaveFile(const FileRequest& request) override {
    ArmFile(true);
    return DialogPrompts::SaveFile(request);
  }
  std::optional<QString> OpenImage(const FileRequest& request) override {
    ArmFile(false);
    return DialogPrompts::OpenImage(request);
  }
  std::optional<QColor> Color(const QColor& initial) override {
    ArmAcceptOrReject([](QWidget* w) { return qobject_cast<QColorDialog*>(w) != nullptr; },
                      QStringLiteral("colour"));
    return DialogPrompts::Color(initial);
  }
  std::optional<QFont> Font(const QFont& initial) override {
    ArmAcceptOrReject([](QWidget* w) { return qobject_cast<QFontDialog*>(w) != nullptr; },
                      QStringLiteral("font"));
    return DialogPrompts::Font(initial);
  }

  int RunModal(QDialog& dialog) override {
    ++Asked;
    QPointer<QDialog> target(&dialog);
    Arm([target](QWidget* w) { return w == target; },
        [this](QWidget* w) {
          auto* dialog = static_cast<QDialog*>(w);
          // The window's own OK (or Add, or Insert), with its fields as proposed, or Cancel.
          static const QStringList accepting = {QStringLiteral("OK"), QStringLiteral("Ok"),
                                                QStringLiteral("Add"), QStringLiteral("Insert")};
          QAbstractButton* accept = nullptr;
          for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(dialog) && button->isEnabled() &&
                accepting.contains(QString(button->text()).remove(QLatin1Char('&')).trimmed())) {
              accept = button;
              break;
            }
          const bool press = !AnswerNo && accept && Pick(2) == 0;
          Log(QStringLiteral("      window %1: %2")
                  .arg(dialog->metaObject()->className(),
                       press ? accept->text().remove('&') : QStringLiteral("cancel")));
          if (press) accept->click();
          // A window that stays open after its OK (a field it finds wrong) is cancelled.
          QPointer<QDialog> still(dialog);
          QTimer::singleShot(50, dialog, [still] {
            if (still && still->isVisible()) still->reject();
          });
          if (!press) dialog->reject();
        });
    return DialogPrompts::RunModal(dialog);
  }

  size_t Pick(size_t n) { return n == 0 ? 0 : size_t((*Random)() % n); }

 private:
  QStringList Files() const { return Candidates ? Candidates() : QStringList(); }

  // Answers the modal window `is` recognises once it is open: injects events, then `answer`.
  void Arm(std::function<bool(QWidget*)> is, std::function<void(QWidget*)> answer) {
    auto tries = std::make_shared<int>(0);
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, is, answer, tries, step] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !is(modal)) {
        // Not open yet (or a window of its own is on top): look again shortly.
        if (++*tries < 400) QTimer::singleShot(10, *step);
        return;
      }
      QPointer<QWidget> guard(modal);
      if (Inject && !AnswerNo && !AnswerYes) Inject();
      // The injected events may have closed it (the main window closing takes it along).
      if (guard && guard->isVisible() && QApplication::activeModalWidget() == guard)
        answer(guard);
      else if (guard && guard->isVisible())
        QTimer::singleShot(10, *step);
    };
    QTimer::singleShot(0, *step);
  }

  void ArmFile(bool save) {
    ++Asked;
    Arm([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
        [this, save](QWidget* w) {
          auto* dialog = static_cast<QFileDialog*>(w);
          QStringList files;
          for (const QString& file : Files())
            if (QFileInfo(file).isFile()) files << file;
          QString name;
          const int choice = AnswerNo ? 0 : int(Pick(save ? 4 : 3));
          if (choice == 1 && !files.isEmpty()) name = files[int(Pick(files.size()))];
          if (choice == 2 && !files.isEmpty()) name = files[int(Pick(files.size()))];
          if (choice == 3)
            name = QDir(PagesFolder).filePath(QStringLiteral("saved%1.htm").arg(Pick(5)));
          Log(QStringLiteral("      file dialog: %1")
                  .arg(name.isEmpty() ? QStringLiteral("cancel") : QFileInfo(name).fileName()));
          if (name.isEmpty()) {
            dialog->reject();
            return;
          }
          dialog->selectFile(name);
          static_cast<QDialog*>(dialog)->accept();  // the file dialog's own checks run
          QPointer<QFileDialog> still(dialog);
          QTimer::singleShot(50, dialog, [still] {
            if (still && still->isVisible()) still->reject();
          });
        });
  }

  void ArmAcceptOrReject(std::function<bool(QWidget*)> is, const QString& what) {
    ++Asked;
    Arm(std::move(is), [this, what](QWidget* w) {
      const bool accept = !AnswerNo && Pick(2) == 0;
      Log(QStringLiteral("      %1: %2").arg(what, accept ? "ok" : "cancel"));
      auto* dialog = static_cast<QDialog*>(w);
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
  }
};

// ------------------------------------------------------------------ one sequence

// Types `text` as key presses; characters beyond ASCII come as a keyboard layout sends them,
// a key event carrying the character.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) {
      QTest::keyClick(widget, Qt::Key_Return);
    } else if (c.unicode() < 0x80) {
      QTest::keyClicks(widget, QString(c));
    } else {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QApplication::sendEvent(widget, &release);
    }
  }
}

struct Command {
  QString Name;
  std::function<void()> Run;
};

// Commands a session leaves out: they start programs of the desktop (a browser, a mail
// program) or reach out to the network, which a test machine must not.
bool LeftOut(const QString& name) {
  static const QStringList names = {
      QStringLiteral("Exit1"),  // the session's closing is an action of its own
  };
  static const QStringList parts = {QStringLiteral("Browser"), QStringLiteral("browser"),
                                    QStringLiteral("Launch"),  QStringLiteral("Publish"),
                                    QStringLiteral("Upload"),  QStringLiteral("FTP"),
                                    QStringLiteral("Ftp"),     QStringLiteral("Mail"),
                                    QStringLiteral("Help"),    QStringLiteral("Web Site")};
  if (names.contains(name)) return true;
  for (const QString& part : parts)
    if (name.contains(part)) return true;
  return false;
}

// Every command a user can reach: registered commands, tool buttons, palette buttons, the
// tag menus and the pop-up menus. Only those enabled now.
std::vector<Command> Commands(TForm1& form) {
  std::vector<Command> commands;
  std::set<QString> seen;
  for (QAction* action : form.findChildren<QAction*>()) {
    const QString name = action->objectName();
    if (name.isEmpty() || action->menu() || form.Command(name) != action || !action->isEnabled() ||
        LeftOut(name) || !seen.insert(name).second)
      continue;
    QPointer<QAction> guard(action);
    commands.push_back({name, [guard] {
                          if (guard) guard->trigger();
                        }});
  }
  if (form.ToolsPanel)
    for (QToolButton* button : form.ToolsPanel->findChildren<QToolButton*>()) {
      if (button->toolTip().isEmpty() || !button->isEnabled() || LeftOut(button->toolTip()))
        continue;
      QPointer<QToolButton> guard(button);
      commands.push_back({QStringLiteral("button:") + button->toolTip(), [guard] {
                            if (guard) guard->click();
                          }});
    }
  if (form.PowerBook)
    for (QAbstractButton* button : form.PowerBook->findChildren<QAbstractButton*>()) {
      if (button->objectName().isEmpty() || !button->isEnabled() || LeftOut(button->objectName()))
        continue;
      QPointer<QAbstractButton> guard(button);
      commands.push_back({QStringLiteral("palette:") + button->objectName(), [guard] {
                            if (guard) guard->click();
                          }});
    }
  std::function<void(QMenu*, const QString&)> entries = [&](QMenu* menu, const QString& prefix) {
    if (!menu) return;
    // A pop-up menu fills itself as it opens.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    for (QAction* action : menu->actions()) {
      if (action->menu())
        entries(action->menu(), prefix);
      else if (!action->isSeparator() && action->isEnabled() && !LeftOut(action->text()) &&
               !LeftOut(action->objectName())) {
        QPointer<QAction> guard(action);
        commands.push_back({prefix + action->text().remove('&'), [guard] {
                              if (guard) guard->trigger();
                            }});
      }
    }
  };
  for (const char* name : {"BlockTags1", "TextAttributes1", "AdditionalTags1"})
    if (QAction* action = form.Command(QString::fromLatin1(name)))
      entries(action->menu(), QStringLiteral("menu:"));
  entries(form.WebPagePopup, QStringLiteral("popup:"));
  return commands;
}

class Sequence {
 public:
  Sequence(quint64 seed, const QString& folder) : Random(seed), Folder(folder) {}

  int Run(int actions);

 private:
  bool Prepare();
  void Act(int n);
  void Inject();
  void HandOver(const QString& path);
  void WaitForRender();
  void FireIdleWrite();
  void CloseAWindow();
  void Fault(int n);
  void FillDisk();
  void FreeDisk();
  void Settle(int ms = 0);
  void Observe();
  void CheckRecord();
  void CheckSaved(const QString& path, const QByteArray& before, bool modifiedBefore);
  void FinalChecks();
  void Lost(const QString& why) {
    Log(QStringLiteral("LOST: ") + why);
    Failed = true;
  }
  size_t Pick(size_t n) { return n == 0 ? 0 : size_t(Random() % n); }
  QString CurrentPage() const { return Form->Pages().CurrentFileName(); }
  // Whether a page has changes not saved: the editor knows it for the page it shows.
  bool Modified(const QString& path) const {
    if (path == CurrentPage()) return Form->WebPage->Modified();
    const PageHandle* handle = Handle(path);
    return handle && handle->Modified;
  }
  const PageHandle* Handle(const QString& path) const {
    for (const PageHandle& handle : Form->Pages().PageList())
      if (handle.FileName == path) return &handle;
    return nullptr;
  }
  QStringList TrackedFiles() const {
    QStringList files;
    for (const auto& [path, bytes] : Disk) files << path;
    return files;
  }

  std::mt19937_64 Random;
  QString Folder;  // the sequence's own folder: pages, program directory, settings
  QString Pages;
  QString ProgramDir;
  QString InstanceKey;
  MonkeyPrompts Ask;
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<SingleInstance> Instance;
  std::map<QString, QByteArray> Disk;  // every page file as last seen: saved or put there
  std::map<QString, QByteArray> Outside;
  QString Filler;  // fills the disk while it exists
  // The record could not be written while the disk was full; it catches up at the next
  // idle working-copy write.
  bool RecordLags = false;
  bool Closed = false;
  bool Failed = false;
  int Done = 0;
};

bool Sequence::Prepare() {
  Pages = Folder + QStringLiteral("/pages");
  ProgramDir = Folder + QStringLiteral("/program/");
  QDir().mkpath(Pages);
  QDir().mkpath(Pages + QStringLiteral("/project"));
  QDir().mkpath(ProgramDir);
  QDir().mkpath(Folder + QStringLiteral("/config"));
  qputenv("XDG_CONFIG_HOME", (Folder + QStringLiteral("/config")).toUtf8());
  qputenv("XDG_DATA_HOME", (Folder + QStringLiteral("/data")).toUtf8());
  const ProgramFolder::SeedResult seeded =
      ProgramFolder::Seed(QStringLiteral(QUORVANE_DATA_DIR "/"), ProgramDir);
  if (!seeded.Errors.isEmpty()) {
    Log(QStringLiteral("cannot seed the program directory: ") + seeded.Errors.join(' '));
    return false;
  }
  for (const auto* list : {&Sources(), &ProjectSources()})
    for (const Source& source : *list) {
      if (!QFileInfo::exists(source.Path)) {
        Log(QStringLiteral("%1 is missing: install %2").arg(source.Path, source.Package));
        return false;
      }
      Outside[source.Path] = Digest(source.Path);
      const QString to = (list == &Sources() ? Pages : Pages + QStringLiteral("/project")) + '/' +
                         QFileInfo(source.Path).fileName();
      QFile::copy(source.Path, to);
      QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      Disk[to] = ReadBytes(to);
    }
  const QString reference = Pages + QStringLiteral("/project/reference.html");
  QFile::copy(Pages + QStringLiteral("/reference.html"), reference);
  Disk[reference] = ReadBytes(reference);
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  picture.save(Pages + QStringLiteral("/project/picture.png"));
  WriteBytes(ProgramDir + QStringLiteral("project.dat"),
             QStringLiteral("Manual - %1/project\r\n\tIndex - index.html\r\n\tReference - "
                            "reference.html\r\n")
                 .arg(Pages)
                 .toUtf8());
  {
    SettingsStore store;
    store.WriteBool("Helpers", "ShowTipOfTheDay", false);
  }
  Ask.Random = &Random;
  Ask.PagesFolder = Pages;
  Ask.Candidates = [this] {
    QStringList files = TrackedFiles();
    files << Pages + QStringLiteral("/project/picture.png");
    return files;
  };
  Ask.Inject = [this] { Inject(); };
  ShellEnvironment environment;
  environment.ProgramDir = ProgramDir;
  environment.Ask = &Ask;
  Form = std::make_unique<TForm1>(environment);
  Ask.SetParent(Form.get());
  // Hand-overs arrive as in the program: through the socket, held while a dialog is open.
  InstanceKey = SettingsStore::DefaultPath() + QLatin1Char('\n') + ProgramDir;
  Instance = std::make_unique<SingleInstance>(InstanceKey);
  QString why;
  if (!Instance->Listen(&why)) {
    Log(QStringLiteral("cannot listen: ") + why);
    return false;
  }
  Form->Start();
  TForm1* form = Form.get();
  Instance->SetReceiver(
      [form](const QStringList& files) {
        Log(QStringLiteral("      event: the handed-over %1 arrives").arg(files.join(' ')));
        form->OpenPages(files);
      },
      // The monkey drives the events itself, outside any event loop.
      [] { return SingleInstance::AskingTheUser(0); });
  // Two pages open from the start, so the first actions find something to work on.
  form->OpenPages({Pages + QStringLiteral("/reference.html"), Pages + QStringLiteral("/crlf.htm")});
  Settle(50);
  return true;
}

void Sequence::Settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  do QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  while (clock.elapsed() < ms);
}

// Events the user did not cause, arriving while a question is open.
void Sequence::Inject() {
  const size_t count = Pick(3);
  for (size_t i = 0; i < count; ++i) {
    switch (Pick(5)) {
      case 0: {
        const QStringList files = TrackedFiles();
        HandOver(files[int(Pick(files.size()))]);
        break;
      }
      case 1:
        WaitForRender();
        break;
      case 2:
        FireIdleWrite();
        break;
      case 3:
        CloseAWindow();
        break;
      default:
        Settle(20);
        break;
    }
  }
}

// A second launch with a page: the real socket, from another process.
void Sequence::HandOver(const QString& path) {
  Log(QStringLiteral("      event: a second launch hands over %1").arg(QFileInfo(path).fileName()));
  QProcess launch;
  launch.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--hand-over"), InstanceKey, path});
  QEventLoop wait;
  QObject::connect(&launch, &QProcess::finished, &wait, &QEventLoop::quit);
  QObject::connect(&launch, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
  QTimer::singleShot(10000, &wait, &QEventLoop::quit);
  if (launch.state() != QProcess::NotRunning) wait.exec();
  if (launch.state() != QProcess::NotRunning) {
    launch.kill();
    launch.waitForFinished();
  }
}

void Sequence::WaitForRender() {
  Log(QStringLiteral("      event: a preview render finishes"));
  for (HtmlViewer* viewer : {Form->HTMLSplit, Form->HTMLFrames, Form->HTMLFull}) {
    if (!viewer || !viewer->Busy()) continue;
    QEventLoop wait;
    QObject::connect(viewer, &HtmlViewer::RenderFinished, &wait, &QEventLoop::quit);
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    wait.exec();
  }
}

// The working copy written after typing stops, now rather than in two seconds.
void Sequence::FireIdleWrite() {
  Log(QStringLiteral("      event: the idle working-copy write"));
  auto* timer = Form->findChild<QTimer*>(QStringLiteral("IdleWorkingCopyWrite"));
  if (!timer) {
    Lost(QStringLiteral("the idle working-copy timer is not to be found"));
    return;
  }
  const int interval = timer->interval();
  timer->start(0);
  Settle(10);
  timer->setInterval(interval);
  if (Filler.isEmpty()) RecordLags = false;
}

void Sequence::CloseAWindow() {
  QList<QWidget*> windows;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window != Form.get() &&
        window != QApplication::activeModalWidget() && !window->isModal() && window->isWindow() &&
        !qobject_cast<QMenu*>(window))
      windows << window;
  if (windows.isEmpty() || Pick(3) == 0) {
    Log(QStringLiteral("      event: the main window is closed"));
    QTimer::singleShot(0, Form.get(), [this] { Form->close(); });
    Settle(20);
    return;
  }
  QWidget* window = windows[int(Pick(windows.size()))];
  Log(QStringLiteral("      event: window %1 is closed").arg(window->metaObject()->className()));
  window->close();
  Settle(10);
}

void Sequence::FillDisk() {
  if (!Filler.isEmpty()) return;
  Filler = Folder + QStringLiteral("/filler");
  if (qEnvironmentVariableIsSet("MONKEY_FILE_SIZE_LIMIT")) {
    // No file system of its own: no file may grow past a few bytes.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limit);
    return;
  }
  QFile file(Filler);
  if (!file.open(QIODevice::WriteOnly)) return;
  const QByteArray block(64 * 1024, 'x');
  qint64 written = 0;
  // On the small file system of the run this fills it; elsewhere it stops at 256 MB.
  while (written < (qint64(256) << 20) && file.write(block) == block.size()) {
    if (!file.flush()) break;
    written += block.size();
  }
  // What would not fit in a block may fit in bytes: leave nothing at all.
  for (int i = 0; i < 64 * 1024 && file.write("x", 1) == 1 && file.flush(); ++i) {
  }
}

void Sequence::FreeDisk() {
  if (Filler.isEmpty()) return;
  RecordLags = true;
  if (qEnvironmentVariableIsSet("MONKEY_FILE_SIZE_LIMIT")) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  QFile::remove(Filler);
  Filler.clear();
}

void Sequence::Fault(int n) {
  const QStringList files = TrackedFiles();
  const QString path = files[int(Pick(files.size()))];
  const QString name = QFileInfo(path).fileName();
  switch (Pick(4)) {
    case 0:
      Log(QStringLiteral("  #%1 fault: %2 deleted").arg(n).arg(name));
      QFile::remove(path);
      Disk.erase(path);
      break;
    case 1:
      // Permissions do not stop root: a folder in the file's place cannot be read as a page.
      Log(QStringLiteral("  #%1 fault: %2 made unreadable").arg(n).arg(name));
      QFile::remove(path);
      QDir().mkpath(path);
      Disk.erase(path);
      break;
    case 2: {
      Log(QStringLiteral("  #%1 fault: %2 replaced on disk").arg(n).arg(name));
      const QByteArray other = "<HTML><BODY><P>Written by another program " +
                               QByteArray::number(quint64(Random() % 1000)) +
                               "</P></BODY></HTML>\n";
      if (QFileInfo(path).isDir()) QDir(path).removeRecursively();
      WriteBytes(path, other);
      Disk[path] = other;
      break;
    }
    default:
      if (Filler.isEmpty()) {
        Log(QStringLiteral("  #%1 fault: the disk is full").arg(n));
        FillDisk();
      } else {
        Log(QStringLiteral("  #%1 fault: the disk has room again").arg(n));
        FreeDisk();
      }
      break;
  }
}

void Sequence::Act(int n) {
  EditorSurface& editor = *Form->WebPage;
  const QString before = CurrentPage();
  const QByteArray onDiskBefore = Disk.count(before) ? Disk[before] : QByteArray();
  const bool modifiedBefore = Modified(before);
  bool saved = false;
  const size_t kind = Pick(100);
  if (kind < 30) {
    std::vector<Command> commands = Commands(*Form);
    if (commands.empty()) return;
    const Command& command = commands[Pick(commands.size())];
    // Often a preview render is on its way when the command asks something.
    if (Pick(3) == 0)
      if (QToolButton* refresh = Form->ToolButton(QStringLiteral("Refresh HTML Viewer")))
        if (refresh->isEnabled()) refresh->click();
    Log(QStringLiteral("  #%1 command %2").arg(n).arg(command.Name));
    saved =
        command.Name == QLatin1String("Save1") || command.Name == QLatin1String("button:Save page");
    command.Run();
  } else if (kind < 45) {
    static const char* const snippets[] = {
        "<B>bold</B>", "text ", "\n", "é€ü", "<P>", "&amp;", "<A HREF=\"x.htm\">"};
    const QString text = QString::fromUtf8(snippets[Pick(std::size(snippets))]);
    Log(QStringLiteral("  #%1 type \"%2\"").arg(n).arg(QString(text).replace('\n', "\\n")));
    editor.setFocus();
    Type(&editor, text);
  } else if (kind < 52) {
    const int count = int(1 + Pick(20));
    const bool back = Pick(2) == 0;
    Log(QStringLiteral("  #%1 %2 x%3").arg(n).arg(back ? "backspace" : "delete").arg(count));
    for (int i = 0; i < count; ++i)
      QTest::keyClick(&editor, back ? Qt::Key_Backspace : Qt::Key_Delete);
  } else if (kind < 58) {
    const long length = editor.ByteLength();
    long a = long(Pick(size_t(length + 1)));
    long b = std::min(length, a + long(Pick(400)));
    // On a character's first byte, as a user's selection always is.
    const QByteArrayView bytes = editor.Bytes();
    while (a < length && (uchar(bytes[a]) & 0xC0) == 0x80) ++a;
    while (b < length && (uchar(bytes[b]) & 0xC0) == 0x80) ++b;
    b = std::max(a, b);
    Log(QStringLiteral("  #%1 select %2..%3").arg(n).arg(a).arg(b));
    editor.SelectBytes(a, b);
  } else if (kind < 64) {
    static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,       Qt::Key_Down,
                                   Qt::Key_Home, Qt::Key_End,   Qt::Key_PageDown, Qt::Key_PageUp};
    const Qt::Key key = keys[Pick(std::size(keys))];
    const bool shift = Pick(3) == 0;
    Log(QStringLiteral("  #%1 key %2%3").arg(n).arg(shift ? "shift+" : "").arg(int(key), 0, 16));
    QTest::keyClick(&editor, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
  } else if (kind < 70) {
    const bool undo = Pick(3) != 0;
    Log(QStringLiteral("  #%1 %2").arg(n).arg(undo ? "undo" : "redo"));
    QTest::keyClick(&editor, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
  } else if (kind < 76) {
    const int count = Form->WebPageTabs->count();
    if (count == 0) return;
    const int tab = int(Pick(size_t(count)));
    Log(QStringLiteral("  #%1 tab %2").arg(n).arg(tab));
    Form->WebPageTabs->setCurrentIndex(tab);
  } else if (kind < 82) {
    const QStringList files = TrackedFiles();
    const QString path = files[int(Pick(files.size()))];
    if (Pick(2) == 0) {
      Log(QStringLiteral("  #%1 open %2").arg(n).arg(QFileInfo(path).fileName()));
      Form->OpenPages({path});
    } else {
      Log(QStringLiteral("  #%1 hand over %2").arg(n).arg(QFileInfo(path).fileName()));
      HandOver(path);
    }
  } else if (kind < 86) {
    Log(QStringLiteral("  #%1 close page").arg(n));
    if (QAction* close = Form->Command(QStringLiteral("ClosePage1")))
      close->trigger();
    else if (QToolButton* button = Form->ToolButton(QStringLiteral("Close page")))
      button->click();
  } else if (kind < 91) {
    const bool as = Pick(3) == 0;
    Log(QStringLiteral("  #%1 %2").arg(n).arg(as ? "save as" : "save"));
    if (QAction* save = Form->Command(as ? QStringLiteral("SaveAs1") : QStringLiteral("Save1")))
      save->trigger();
    saved = !as;
  } else if (kind < 97) {
    Fault(n);
  } else if (kind < 98) {
    Log(QStringLiteral("  #%1 close the window").arg(n));
    Form->close();
  } else {
    Log(QStringLiteral("  #%1 idle").arg(n));
    Settle(int(Pick(300)));
  }
  Settle();
  if (!Form->isVisible()) {
    Closed = true;
    return;
  }
  if (saved && modifiedBefore && before == CurrentPage() && !before.isEmpty())
    CheckSaved(before, onDiskBefore, modifiedBefore);
  Observe();
  CheckRecord();
}

// A save either wrote the editor's text exactly (in the page's encoding and line ends) or
// left the file as it was.
void Sequence::CheckSaved(const QString& path, const QByteArray& before, bool modifiedBefore) {
  if (!Handle(path) || QFileInfo(path).isDir()) return;
  const QByteArray disk = ReadBytes(path);
  if (Modified(path)) {
    if (modifiedBefore && disk != before && Disk.count(path))
      Lost(QStringLiteral("a save that failed changed %1").arg(path));
    return;
  }
  const QString text =
      QString::fromUtf8(Form->WebPage->Bytes().data(), Form->WebPage->Bytes().size());
  const QByteArray expected =
      EncodePage(ApplyLineEnds(text, Form->Pages().LineEnds()), Form->Pages().CurrentEncoding());
  if (disk != expected) {
    qsizetype at = 0;
    while (at < disk.size() && at < expected.size() && disk[at] == expected[at]) ++at;
    Lost(QStringLiteral("%1 as saved differs from the editor's text from byte %2 (%3 bytes on "
                        "disk, %4 expected)")
             .arg(path)
             .arg(at)
             .arg(disk.size())
             .arg(expected.size()));
  }
}

// What the program wrote is what the user saved: the model follows the disk.
void Sequence::Observe() {
  for (auto& [path, bytes] : Disk)
    if (QFileInfo(path).isFile()) bytes = ReadBytes(path);
  // Pages saved under new names join the tracked files.
  for (const PageHandle& handle : Form->Pages().PageList())
    if (handle.FileName.startsWith(Pages) && QFileInfo(handle.FileName).isFile() &&
        !Disk.count(handle.FileName))
      Disk[handle.FileName] = ReadBytes(handle.FileName);
}

// The record of open pages names every open page, so that a crash now loses no typing.
void Sequence::CheckRecord() {
  // A full disk takes no record; the program says so in its status bar.
  if (!Filler.isEmpty() || RecordLags) return;
  const QList<OpenPage> record = ParseOpenPages(ReadBytes(ProgramDir + "openpages.dat"));
  for (const PageHandle& handle : Form->Pages().PageList()) {
    const bool named = std::any_of(record.begin(), record.end(), [&](const OpenPage& page) {
      return page.Page == handle.FileName;
    });
    if (!named && !Failed)
      Lost(QStringLiteral("the record of open pages does not name %1").arg(handle.FileName));
  }
}

void Sequence::FinalChecks() {
  for (const auto& [path, digest] : Outside)
    if (Digest(path) != digest) Lost(QStringLiteral("%1 outside the session changed").arg(path));
  if (Closed) return;
  FreeDisk();
  if (Form->Pages().PageOpen()) {
    Form->WebPage->setFocus();
    Type(Form->WebPage, QStringLiteral(" "));
    FireIdleWrite();
    CheckRecord();
  }
  // Every open page saved: the file is the editor's text, byte for byte.
  Ask.AnswerYes = true;
  const int count = Form->WebPageTabs->count();
  for (int tab = 0; tab < count && Form->isVisible(); ++tab) {
    Form->WebPageTabs->setCurrentIndex(tab);
    Settle();
    const QString path = CurrentPage();
    if (path.isEmpty() || !path.startsWith(Pages) || QFileInfo(path).isDir()) continue;
    Log(QStringLiteral("  check: save %1").arg(QFileInfo(path).fileName()));
    const QByteArray before = ReadBytes(path);
    // Changed first: Save writes only a page with changes.
    Form->WebPage->setFocus();
    Type(Form->WebPage, QStringLiteral(" "));
    const bool modified = Modified(path);
    Form->Command(QStringLiteral("Save1"))->trigger();
    Settle();
    if (CurrentPage() == path) {
      CheckSaved(path, before, modified);
      if (Modified(path))
        Lost(QStringLiteral("%1 could not be saved with room on the disk").arg(path));
    }
  }
  Observe();
  // A change in every page, then the window closed with No to every question: the disk
  // stays as it was after the saves.
  for (int tab = 0; tab < Form->WebPageTabs->count(); ++tab) {
    Form->WebPageTabs->setCurrentIndex(tab);
    Settle();
    Form->WebPage->setFocus();
    Type(Form->WebPage, QStringLiteral("unsaved"));
  }
  Ask.AnswerYes = false;
  Ask.AnswerNo = true;
  Log(QStringLiteral("  check: close with No"));
  const bool closed = Form->close();
  Settle();
  if (!closed) {
    QStringList open;
    for (const PageHandle& page : Form->Pages().PageList())
      open << QFileInfo(page.FileName).fileName();
    Log(QStringLiteral("  still open: %1; shown: %2")
            .arg(open.join(QStringLiteral(", ")), QFileInfo(CurrentPage()).fileName()));
    Lost(QStringLiteral("the window did not close when every question was answered No"));
  }
  for (const auto& [path, bytes] : Disk)
    if (QFileInfo(path).isFile() && ReadBytes(path) != bytes)
      Lost(QStringLiteral("closing without saving changed %1").arg(path));
}

int Sequence::Run(int actions) {
  if (!Prepare()) return 2;
  // A window shown past Prompts would wait for ever: it is named and closed.
  QTimer watchdog;
  QPointer<QWidget> lastModal;
  int modalTicks = 0;
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    modalTicks = modal && modal == lastModal ? modalTicks + 1 : 0;
    lastModal = modal;
    if (modal && modalTicks >= 30) {
      Log(QStringLiteral("STRAY: window %1 \"%2\" was not answered through Prompts")
              .arg(modal->metaObject()->className(), modal->windowTitle()));
      modal->close();
    }
  });
  watchdog.start(1000);
  for (int n = 1; n <= actions && !Closed; ++n) {
    Act(n);
    ++Done;
  }
  Log(QStringLiteral("  %1 actions, %2 questions").arg(Done).arg(Ask.Asked));
  FinalChecks();
  std::printf("actions %d\n", Done);
  std::fflush(stdout);
  return Failed ? ExitLost : 0;
}

// ------------------------------------------------------------------ the run

int HandOverMain(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList files;
  for (int i = 3; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
  return SingleInstance(QString::fromLocal8Bit(argv[2])).HandOver(files) ? 0 : 1;
}

int SequenceMain(int argc, char** argv) {
  const quint64 seed = std::strtoull(argv[2], nullptr, 10);
  const QString folder = QString::fromLocal8Bit(argv[3]);
  // Only the session's own lines and the sanitizers' reports: Qt's notes about the
  // headless platform would bury them.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg || type == QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  // A user's full disk fails a write; it does not end the program.
  signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  std::mt19937_64 lengths(seed ^ 0x9e3779b97f4a7c15ULL);
  const int actions = int(20 + lengths() % 41);
  Log(QStringLiteral("sequence %1: %2 actions").arg(seed).arg(actions));
  Sequence sequence(seed, folder);
  return sequence.Run(actions);
}

struct Outcome {
  bool Crashed = false;
  bool Lost = false;
  int Actions = 0;
  QString Log;
};

// Runs one sequence in a child process of its own, its output kept in `folder`.
Outcome RunChild(quint64 seed, const QString& folder, const QString& logPath, int timeoutSeconds) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
  const QByteArray seedText = QByteArray::number(seed);
  const QByteArray folderText = folder.toLocal8Bit();
  const QByteArray logText = logPath.toLocal8Bit();
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    FILE* out = std::freopen(logText.constData(), "w", stdout);
    if (!out) _exit(127);
    dup2(fileno(stdout), STDERR_FILENO);
    execl(self.constData(), self.constData(), "--sequence", seedText.constData(),
          folderText.constData(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  QElapsedTimer clock;
  clock.start();
  bool hung = false;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (clock.elapsed() > qint64(timeoutSeconds) * 1000) {
      hung = true;
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    usleep(50 * 1000);
  }
  // What the child left running (a hand-over launch, the web engine's processes) goes too.
  kill(-child, SIGKILL);
  outcome.Log = QString::fromLocal8Bit(ReadBytes(logPath));
  for (const QString& line : outcome.Log.split('\n')) {
    if (line.startsWith(QLatin1String("  #"))) ++outcome.Actions;
  }
  if (hung) {
    outcome.Crashed = true;
    outcome.Log += QStringLiteral("HUNG: no end after %1 s\n").arg(timeoutSeconds);
  } else if (WIFSIGNALED(status)) {
    outcome.Crashed = true;
    outcome.Log += QStringLiteral("CRASHED: signal %1\n").arg(WTERMSIG(status));
  } else if (WEXITSTATUS(status) == ExitLost) {
    outcome.Lost = true;
  } else if (WEXITSTATUS(status) != 0) {
    outcome.Crashed = true;
    outcome.Log += QStringLiteral("CRASHED: exit status %1\n").arg(WEXITSTATUS(status));
  }
  QFile::remove(logPath);
  return outcome;
}

int ParentMain(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QByteArray seedText = qgetenv("SEED");
  const bool replay = !seedText.isEmpty();
  bool ok = false;
  int seconds = qEnvironmentVariableIntValue("MONKEY_SECONDS", &ok);
  if (!ok || seconds <= 0) seconds = 60;
  const quint64 base = replay ? seedText.toULongLong() : quint64(std::random_device()()) % 1000000;

  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/monkey-XXXXXX"));
  if (!work.isValid()) {
    std::fprintf(stderr, "monkey: cannot make a temporary folder\n");
    return 2;
  }
  // A small file system of its own, so that "the disk is full" is real; where mounting is
  // not permitted the full disk stays a large file that fails on the disk's own limit.
  const QString root = work.filePath(QStringLiteral("fs"));
  QDir().mkpath(root);
  const bool mounted = !qEnvironmentVariableIsSet("MONKEY_NO_MOUNT") &&
                       mount("tmpfs", root.toLocal8Bit().constData(), "tmpfs", 0, "size=48m") == 0;
  if (!mounted) qputenv("MONKEY_FILE_SIZE_LIMIT", "1");
  std::printf("monkey: seed %llu, %d s, pages on %s\n", static_cast<unsigned long long>(base),
              seconds, mounted ? "a 48 MB tmpfs" : "the temporary folder");
  std::fflush(stdout);

  QElapsedTimer clock;
  clock.start();
  int sequences = 0;
  int actions = 0;
  int crashes = 0;
  int lost = 0;
  for (quint64 i = 0; replay ? i < 1 : clock.elapsed() < qint64(seconds) * 1000; ++i) {
    const quint64 seed = base + i;
    const Outcome outcome = RunChild(seed, root + QStringLiteral("/s"),
                                     work.filePath(QStringLiteral("sequence.log")), 600);
    ++sequences;
    actions += outcome.Actions;
    crashes += outcome.Crashed;
    lost += outcome.Lost;
    if (replay || outcome.Crashed || outcome.Lost) {
      std::printf("%s", qPrintable(outcome.Log));
      if (outcome.Crashed || outcome.Lost)
        std::printf("monkey: sequence %llu failed; replay it with: make monkey SEED=%llu\n",
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
      std::fflush(stdout);
    }
  }
  QDir(root + QStringLiteral("/s")).removeRecursively();
  if (mounted) umount2(root.toLocal8Bit().constData(), MNT_DETACH);
  std::printf("monkey: %d sequences, %d actions, %d crashes, %d lost\n", sequences, actions,
              crashes, lost);
  return crashes + lost > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Headless, and the web engine without Chromium's sandbox, which refuses root: as the
  // test suite runs, also when started by hand.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  if (argc >= 3 && std::string(argv[1]) == "--hand-over") return HandOverMain(argc, argv);
  if (argc >= 4 && std::string(argv[1]) == "--sequence") return SequenceMain(argc, argv);
  return ParentMain(argc, argv);
}
