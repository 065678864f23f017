/*
 * Sets up each window test in isolation: XDG_CONFIG_HOME points to a temporary folder, the shipped
 * data files go into a temporary program folder, and the tip window is turned off. The destructor
 * removes the window before restoring the environment and the working folder.
 */
#include "main_window_fixture.h"

#include <QDir>
#include <QFile>

#include "platform/settings_store.h"

MainWindowTest::MainWindowTest()
    : SavedConfigHome(qgetenv("XDG_CONFIG_HOME")), SavedWorkingDir(QDir::currentPath()) {
  qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
  const QDir data(QStringLiteral(QUORVANE_DATA_DIR));
  // Only plain files at the top of the data folder are copied.
  for (const QString& name : data.entryList(QDir::Files))
    QFile::copy(data.filePath(name), Program.filePath(name));
  Store([](SettingsStore& store) { store.WriteBool("Helpers", "ShowTipOfTheDay", false); });
}

MainWindowTest::~MainWindowTest() {
  // The window is destroyed first, while the temporary folders, which are members, still exist.
  Form.reset();
  QDir::setCurrent(SavedWorkingDir);
  // An empty saved value, whether unset or set to empty, leaves the variable unset.
  if (SavedConfigHome.isEmpty())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", SavedConfigHome);
}

void MainWindowTest::Store(const std::function<void(SettingsStore&)>& write) {
  SettingsStore store;
  write(store);
}

QString MainWindowTest::SettingsPath() const { return SettingsStore::DefaultPath(); }

TForm1& MainWindowTest::Create() {
  ShellEnvironment environment;
  environment.ProgramDir = ProgramDir();
  // ProgramDir ends in a slash, and Ask points at the scripted prompts; a second call replaces the
  // earlier window.
  environment.Ask = &Prompts;
  Form = std::make_unique<TForm1>(environment);
  return *Form;
}

TForm1& MainWindowTest::Start() {
  Create().Start();
  return *Form;
}

bool MainWindowTest::Close() { return Form->close(); }

QString MainWindowTest::WritePage(const QString& name, const QByteArray& bytes) const {
  const QString path = Pages(name);
  QFile file(path);
  // A failed open is reported, but the path is still returned.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
  return path;
}

QByteArray MainWindowTest::ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
  return file.readAll();
}
