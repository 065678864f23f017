// The record of open pages: what it reads, it writes back the same.
#include <QByteArray>

#include "core/open_pages_record.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<OpenPage> pages =
      ParseOpenPages(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  FUZZ_CHECK(ParseOpenPages(FormatOpenPages(pages)) == pages);
  return 0;
}
