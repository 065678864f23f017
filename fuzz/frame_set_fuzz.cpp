// Frame settings (".set"), frame files (".par") and frame-set pages read back by the frame
// creator: whatever is accepted writes and reads back the same.
#include <QByteArray>

#include "core/frame_set.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QString reason;

  FrameLayout layout;
  if (ReadFrameSettings(bytes, &layout, &reason)) {
    FrameLayout again;
    FUZZ_CHECK(ReadFrameSettings(FrameSettingsBytes(layout), &again, &reason));
    FUZZ_CHECK(again == layout);
  }

  FrameRecords frames;
  if (ReadFrameFile(bytes, &frames, &reason)) {
    QByteArray written;
    FUZZ_CHECK(FrameFileBytes(frames, &written, &reason));
    FrameRecords again;
    FUZZ_CHECK(ReadFrameFile(written, &again, &reason));
    FUZZ_CHECK(again == frames);
  }

  if (const std::optional<FrameSetPage> page = ReadFrameSetPage(QString::fromUtf8(bytes))) {
    const QString text =
        FrameSetLines(page->Layout, page->Frames, page->Title, page->NoFrames).join("\r\n");
    const std::optional<FrameSetPage> again = ReadFrameSetPage(text);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(
        FrameSetLines(again->Layout, again->Frames, again->Title, again->NoFrames).join("\r\n") ==
        text);
  }
  return 0;
}
