// The settings store's file: every typed read the program makes answers or reports a value
// of the wrong type, and whatever it reads, it writes back so that it reads the same.
#include <QByteArray>

#include "core/app_settings.h"
#include "core/registry_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QString error;
  std::optional<RegistryFile> file = RegistryFile::Parse(bytes, &error);
  if (!file) return 0;
  // Keys are relative to the program's root, as the program reads them.
  AppSettings settings;
  ReadAppSettings(*file, settings);
  const QString key = QStringLiteral("Defaults");
  try {
    file->ReadString(key, QStringLiteral("Extension"), QString());
  } catch (const SettingsTypeError&) {
  }
  try {
    file->ReadInteger(key, QStringLiteral("TabSize"), 0);
  } catch (const SettingsTypeError&) {
  }
  try {
    file->ReadBool(QStringLiteral("SpecialCharacters"), QStringLiteral("Setup"), false);
  } catch (const SettingsTypeError&) {
  }
  const std::optional<RegistryFile> again = RegistryFile::Parse(file->Serialize(), &error);
  FUZZ_CHECK(again && *again == *file);
  // What the program writes at exit reads back as written, whatever the file held before.
  WriteAppSettings(*file, settings);
  AppSettings reread;
  FUZZ_CHECK(ReadAppSettings(*file, reread).isEmpty());
  FUZZ_CHECK(reread.TabSize == settings.TabSize && reread.Extension == settings.Extension &&
             reread.LastFiles == settings.LastFiles && reread.Maximized == settings.Maximized);
  return 0;
}
