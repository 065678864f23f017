// The evaluation's scanner and the tag reader on any page.
#include <QByteArray>

#include "core/page_evaluation.h"
#include "core/page_text.h"
#include "core/tag_attributes.h"
#include "fuzz_check.h"

// Every reader here gets arbitrary decoded text; the results are thrown away, so the only demand
// is that nothing crashes, apart from the check on each tag's end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString page =
      DecodePage(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).Text;
  PageEvaluation evaluation;
  // Both callbacks answer from the file name alone, so no file on disk is needed: one gives the
  // name's length as a size, the other says yes for names of even length.
  evaluation.Evaluate(
      page, [](const QString& file) { return qint64(file.size()); },
      [](const QString& file) { return file.size() % 2 == 0; });
  // Each '<' in the page is tried, even one inside another tag or text. ReadTag's end must lie
  // past its start and within the page; for "<a>" read at 0, End is 1 to 3.
  for (qsizetype at = page.indexOf(QLatin1Char('<')); at >= 0;
       at = page.indexOf(QLatin1Char('<'), at + 1)) {
    const TagReading tag = ReadTag(page, at);
    FUZZ_CHECK(tag.End > at && tag.End <= page.size());
  }
  AttributeValue(page, u"src");
  AttributeValue(page, u"href");
  ReferencedFile(page);
  return 0;
}
