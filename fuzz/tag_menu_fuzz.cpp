// A tag menu file ("blkhlght.mnu" and the others): its entries are sorted, distinct and
// never blank, written back they read back the same, and each inserts a whole tag.
#include <QByteArray>

#include "core/page_text.h"
#include "core/tag_entries.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList entries = TagEntries::MenuEntries(DecodePage(bytes).Text);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    FUZZ_CHECK(!entries[i].trimmed().isEmpty());
    if (i > 0) FUZZ_CHECK(entries[i - 1].compare(entries[i], Qt::CaseInsensitive) < 0);
    const TagEntries::MenuChoice choice = TagEntries::ChooseMenuEntry(entries[i]);
    if (!choice.Uneven)
      FUZZ_CHECK(choice.Text.startsWith(QLatin1Char('<')) &&
                 choice.Text.endsWith(QLatin1Char('>')) && !choice.Text.contains(QLatin1Char(' ')));
  }
  const QByteArray written = TagEntries::JoinLines(entries);
  FUZZ_CHECK(TagEntries::MenuEntries(DecodePage(written).Text) == entries);
  return 0;
}
