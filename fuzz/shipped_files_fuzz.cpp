// The record of shipped files: any record reads, and reads back the same once written.
#include <QByteArray>

#include "core/shipped_files.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ShippedFiles::Record record =
      ShippedFiles::ParseRecord(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  FUZZ_CHECK(ShippedFiles::ParseRecord(ShippedFiles::FormatRecord(record)) == record);
  return 0;
}
