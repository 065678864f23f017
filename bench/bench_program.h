#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/settings_store.h"

// Where a benchmark of the main window runs: a fresh program directory with the shipped
// files and a fresh settings store without the tip window.
struct BenchProgram {
  QTemporaryDir Program;
  QTemporaryDir Config;

  BenchProgram() {
    qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
    const QDir data(QStringLiteral(QUORVANE_DATA_DIR));
    for (const QString& name : data.entryList(QDir::Files))
      QFile::copy(data.filePath(name), Program.filePath(name));
    SettingsStore store;
    store.WriteBool(QStringLiteral("Helpers"), QStringLiteral("ShowTipOfTheDay"), false);
  }
  QString ProgramDir() const { return Program.path() + QLatin1Char('/'); }
};
