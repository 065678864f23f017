#pragma once

#include <ostream>

#include "core/image_map.h"
#include "qt_printers.h"

// Areas of an image map, readable in failure messages.
inline void PrintTo(const MapArea& area, std::ostream* os) {
  *os << '{' << area.Shape.toStdString() << " | " << area.Link.toStdString() << " | "
      << area.Coords.join(',').toStdString() << " | " << area.Alt.toStdString() << '}';
}
