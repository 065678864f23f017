// The reference reader on any page and any style sheet: every offset within the text.
#include <QByteArray>

#include "core/page_references.h"
#include "core/page_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text =
      DecodePage(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).Text;
  PageTargets targets;
  // The range checks on TagAt and Offset come before TagAt is used to index the text.
  for (const PageReference& reference : ReadReferences(text, &targets)) {
    FUZZ_CHECK(reference.TagAt >= 0 && reference.TagAt <= reference.Offset);
    FUZZ_CHECK(reference.Offset <= text.size());
    FUZZ_CHECK(text[reference.TagAt] == QLatin1Char('<'));
  }
  // The anchors gathered into the targets while references are read must never be empty strings.
  for (const QString& anchor : targets.Anchors) FUZZ_CHECK(!anchor.isEmpty());
  for (const PageReference& reference : ReadStyleReferences(text))
    FUZZ_CHECK(reference.Offset >= 0 && reference.Offset <= text.size());
  // DecodeAttributeValue gives one raw offset for each decoded character, so rawAt and the decoded
  // text must be the same length.
  std::vector<qsizetype> rawAt;
  const QString decoded = DecodeAttributeValue(text, &rawAt);
  FUZZ_CHECK(rawAt.size() == size_t(decoded.size()));
  return 0;
}
