// The page decoder: opening and saving an unchanged page never changes a byte.
#include <QByteArray>

#include "core/page_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const DecodedPage page = DecodePage(bytes);
  FUZZ_CHECK(DetectPageEncoding(bytes) == page.Encoding);
  FUZZ_CHECK(EncodePage(page.Text, page.Encoding) == bytes);
  for (const LineEndStyle style : {LineEndStyle::Default, LineEndStyle::Mac, LineEndStyle::Unix})
    ApplyLineEnds(page.Text, style);
  return 0;
}
