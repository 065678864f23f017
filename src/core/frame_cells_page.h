#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "core/frame_set.h"

// The one document that draws the frame creator's nine cells: a frame of its own for each
// cell, in which the cell's page is written as a document of its own, with scripts off.
// `place(rects)` in the document moves the cells; a cell without a rectangle is hidden.
using FrameCellTexts = std::array<QString, FrameCount>;
using FrameCellRects = std::array<std::optional<QRect>, FrameCount>;

QString FrameCellsPage(const FrameCellTexts& cells, const FrameCellRects& rects);
// The script that moves the cells of a page FrameCellsPage wrote.
QString FrameCellsPlacement(const FrameCellRects& rects);
// A page's text for its cell, its links and style sheets read from `folder`, a folder
// named relative to the frame set's page ("" for the page's own).
QString FrameCellText(const QString& page, const QString& folder);
