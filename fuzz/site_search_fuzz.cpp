// Find in Site on any page: the quick look at a page's bytes finds exactly what the search
// of its decoded text finds. The first byte chooses the options, the next eight (made
// printable ASCII) the text looked for, the rest is the page.
#include <QByteArray>

#include "core/page_text.h"
#include "core/site_search.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const size_t length = 1 + flags % 8 < size - 1 ? 1 + flags % 8 : size - 1;
  QString text;
  for (size_t i = 0; i < length; ++i) text += QChar(0x20 + data[1 + i] % 0x5F);
  const QByteArray page(reinterpret_cast<const char*>(data + 1 + length),
                        qsizetype(size - 1 - length));
  SiteSearchOptions options{text, false, bool(flags & 0x40), bool(flags & 0x80)};
  const SiteSearch search(options);
  if (!search.IsValid()) return 0;
  const std::vector<TextMatch> expected = search.FindAll(DecodePage(page).Text);
  const std::vector<TextMatch> found = SearchPageBytes(page, search);
  FUZZ_CHECK(found.size() == expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    FUZZ_CHECK(found[i].Line == expected[i].Line);
    FUZZ_CHECK(found[i].Column == expected[i].Column);
    FUZZ_CHECK(found[i].LineText == expected[i].LineText);
  }
  return 0;
}
