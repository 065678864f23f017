// Form definitions: every entry read builds in every layout and its form reads back,
// and the definition written from what was read reads back the same, with no line left
// out. Any text given to the reader of forms in a page is taken without a fault.
#include <QByteArray>
#include <QString>
#include <optional>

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
  // A generated form reads back as the entries it was made of, unless typed text holds
  // markup of its own, which may look like the generator's.
  const std::optional<ParsedForm> parsed = ParseForm(FormLines(read.Entries, options).join("\n"));
  if (!read.Entries.join(QString()).contains(QLatin1Char('<'))) {
    FUZZ_CHECK(parsed.has_value());
    FUZZ_CHECK(parsed->Entries.size() == read.Entries.size());
  }
  // Any text: the form reader at the caret must not fail.
  const QString text = QString::fromUtf8(bytes);
  if (const std::optional<TextSpan> span = FormSpanAt(text, int(size / 2)))
    ParseForm(text.mid(span->Start, span->End - span->Start));
  ParseForm(text);
  RadioGroupNames(read.Entries);
  const Definition again = ReadDefinition(WriteDefinition(read.Entries));
  FUZZ_CHECK(again.Entries == read.Entries);
  FUZZ_CHECK(again.BadLines.isEmpty());
  return 0;
}
