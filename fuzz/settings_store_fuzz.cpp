// The settings store's file: whatever it reads, it writes back so that it reads the same.
#include <QByteArray>

#include "core/registry_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QString error;
  std::optional<RegistryFile> file = RegistryFile::Parse(bytes, &error);
  if (!file) return 0;
  const QString key = QStringLiteral("Software\\Halvorend\\Quorvane\\Defaults");
  file->ReadString(key, QStringLiteral("LastFile1"), QString());
  file->ReadInteger(key, QStringLiteral("Width"), 0);
  file->ReadBool(key, QStringLiteral("AutoLoad"), false);
  const std::optional<RegistryFile> again = RegistryFile::Parse(file->Serialize(), &error);
  FUZZ_CHECK(again && *again == *file);
  return 0;
}
