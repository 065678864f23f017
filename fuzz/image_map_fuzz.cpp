// The image map's coordinate file: what it reads, it writes back the same.
#include <QByteArray>
#include <stdexcept>

#include "core/image_map.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QList<MapArea> areas;
  if (!ReadCoordinateFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &areas))
    return 0;
  for (const MapArea& area : areas) {
    try {
      MapPoints(area);
    } catch (const std::invalid_argument&) {
      // Cells that are not numbers: the editor reports them to the user.
    }
  }
  ClientMapLines(QStringLiteral("map"), areas);
  ServerMapLines(areas);
  if (FirstUnstorableMapRow(areas) != 0) return 0;
  QList<MapArea> again;
  FUZZ_CHECK(ReadCoordinateFile(CoordinateFileBytes(areas), &again));
  FUZZ_CHECK(CoordinateFileBytes(again) == CoordinateFileBytes(areas));
  return 0;
}
