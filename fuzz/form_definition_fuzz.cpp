// Form definitions: every entry read builds in every layout, and the definition written
// from what was read reads back the same, with no line left out.
#include <QByteArray>

#include "core/form_entries.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace FormEntries;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const Definition read = ReadDefinition(bytes);
  FUZZ_CHECK(read.IsDefinition == !read.Entries.isEmpty());
  FormOptions options;
  for (int layout = 0; layout < 4; ++layout) {
    options.UseTable = layout & 1;
    options.Preformat = layout & 2;
    options.Labels = layout == 3;
    options.PlainTextMail = layout == 3;
    for (const QString& entry : read.Entries) {
      FUZZ_CHECK(IsValid(entry));
      FUZZ_CHECK(!FieldLines(entry, options).isEmpty());
      FUZZ_CHECK(!SelectedFieldLines(entry, options).isEmpty());
    }
  }
  FormLines(read.Entries, options);
  RadioGroupNames(read.Entries);
  const Definition again = ReadDefinition(WriteDefinition(read.Entries));
  FUZZ_CHECK(again.Entries == read.Entries);
  FUZZ_CHECK(again.BadLines.isEmpty());
  return 0;
}
