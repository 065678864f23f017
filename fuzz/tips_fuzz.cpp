// The tips file: every heading, text and step of any file.
#include <QByteArray>

#include "core/tips.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TipList tips =
      TipList::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  // A list that is not usable is skipped. Only the first 64 tips are visited, which keeps each
  // input quick. Every Step, both ways and in both modes, must land on an existing index.
  if (!tips.Usable()) return 0;
  for (int i = 0; i < tips.Count() && i < 64; ++i) {
    tips.Heading(i);
    tips.Text(i);
    for (const bool forward : {true, false})
      for (const bool tipMode : {true, false}) {
        const int next = tips.Step(i, forward, tipMode);
        FUZZ_CHECK(next >= 0 && next < tips.Count());
      }
  }
  return 0;
}
