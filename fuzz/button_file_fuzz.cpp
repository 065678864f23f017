// A custom button file ("page1.btn" to "page4.btn"): written back, every button reads
// back as it was, data holding "|" included, and the file has its 19 lines.
#include <QByteArray>

#include "core/page_text.h"
#include "core/tag_entries.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  std::vector<TagEntries::ButtonEntry> entries =
      TagEntries::ParseButtonFile(DecodePage(bytes).Text);
  entries.resize(TagEntries::ButtonSlots);
  const QByteArray written = TagEntries::FormatButtonFile(entries);
  const std::vector<TagEntries::ButtonEntry> again =
      TagEntries::ParseButtonFile(DecodePage(written).Text);
  FUZZ_CHECK(again.size() == size_t(TagEntries::ButtonSlots));
  for (int i = 0; i < TagEntries::ButtonSlots; ++i) {
    // A style that is no number is written as 0: only valid buttons keep everything.
    if (!entries[i].Valid) continue;
    FUZZ_CHECK(again[i] == entries[i]);
  }
  return 0;
}
