/*
 * A dialog for building an image map over a picture. The picture sits in a scroll area and a grid
 * below it holds one area per row: the map type in the row header, the link in column 1, and x/y
 * pairs after that, with alt texts kept alongside in AltTexts. Set Positions arms picking for the
 * current row; left clicks on the picture fill coordinate pairs until the shape has its points,
 * and each area is drawn onto the picture. The results go to the page as client map lines, or to a
 * server map file or a coordinate file, which can also be loaded back. Dirty tracks unsaved edits,
 * Loading keeps bulk fills from setting it, and closing asks before discarding.
 */
#include "generators/image_map_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "generators/map_picture.h"
#include "platform/atomic_file.h"
#include "platform/image_size.h"
#include "platform/prompts.h"
#include "platform/widget_teardown.h"

namespace {

// The entry at filter index 0 is the map file and the one at index 1 is the coordinate file,
// matching the indexes SaveFileClick and SaveCoordClick pass.
const QString SaveFilter =
    QStringLiteral("External Map Files|*.MAP|Quorvane Coordinate Files *.cor|*.COR");
const QString OpenFilter =
    QStringLiteral("Graphics|*.JPG;*.GIF;*.PNG|Quorvane Coordinate Files: *.cor|*.COR");

// The comparison ignores case, so "RECT", "Rect" and "rect" all match "rect".
bool SameShape(const QString& shape, const char* name) {
  return shape.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The window is fully built before FormShow loads the picture and sizes the window to fit it.
TSimpleForm::TSimpleForm(const QString& imagePath, Prompts& ask, QWidget* parent)
    : QDialog(parent), Ask(ask), ImagePath(imagePath) {
  FormCreate();
  FormShow(imagePath);
}

// ------------------------------------------------------------------ building

void TSimpleForm::FormCreate() {
  setObjectName(QStringLiteral("SimpleForm"));
  setWindowTitle(QStringLiteral("Image Mapping"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // BuildMenu uses layout(), so it needs the column layout created above.
  BuildMenu();
  PictureBox = new QScrollArea(this);
  PictureBox->setObjectName(QStringLiteral("PictureBox"));
  PictureBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MultiImage1 = new MapPicture(PictureBox);
  MultiImage1->setObjectName(QStringLiteral("MultiImage1"));
  PictureBox->setWidget(MultiImage1);
  column->addWidget(PictureBox, 1);
  BuildPanel();
  // MapPicture reports positions in 0-based picture pixels; the handlers add 1 when they show or
  // store them.
  connect(MultiImage1, &MapPicture::PointerMoved, this,
          [this](QPoint pixel) { MultiImage1MouseMove(pixel); });
  connect(MultiImage1, &MapPicture::Pressed, this,
          [this](QPoint pixel, Qt::MouseButton button) { MultiImage1MouseDown(pixel, button); });
}

void TSimpleForm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  // setMenuBar places the bar above the layout's widgets instead of making it one of the stacked
  // items.
  layout()->setMenuBar(bar);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  auto add = [this, file](const char* name, const char* caption, void (TSimpleForm::*run)()) {
    QAction* action = file->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  SaveFile = add("SaveFile", "Save Map to file...", &TSimpleForm::SaveFileClick);
  SaveReturn = add("SaveReturn", "Save map to page and return", &TSimpleForm::SaveReturnClick);
  SaveCoord = add("SaveCoord", "Save Quorvane coordinate file...", &TSimpleForm::SaveCoordClick);
  LoadCoord = add("LoadCoord", "Load Quorvane coordinate file...", &TSimpleForm::LoadCoordClick);
  Exit1 = add("Exit1", "Abandon and return", &TSimpleForm::Exit1Click);
}

void TSimpleForm::BuildPanel() {
  auto* panel = Panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel"));
  panel->setAutoFillBackground(true);
  QPalette navy = panel->palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 128));
  navy.setColor(QPalette::WindowText, Qt::white);
  panel->setPalette(navy);
  // Added after PictureBox, so the navy panel sits below the picture and takes no stretch.
  layout()->addWidget(panel);
  auto* rows = new QVBoxLayout(panel);
  auto* controls = new QHBoxLayout;
  controls->setSpacing(6);
  rows->addLayout(controls);

  auto label = [panel](const char* name, const QString& text) {
    auto* l = new QLabel(text, panel);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto button = [this, panel](const char* name, const char* caption, const char* hint,
                              void (TSimpleForm::*run)()) {
    auto* b = new QPushButton(QString::fromLatin1(caption), panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(hint));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, run);
    return b;
  };
  XPos = label("XPos", QStringLiteral("0"));
  YPos = label("YPos", QStringLiteral("0"));
  XPos->setMinimumWidth(40);
  XPos->setToolTip(QStringLiteral("x"));
  YPos->setToolTip(QStringLiteral("y"));
  auto* position = new QHBoxLayout;
  position->setSpacing(5);
  position->addWidget(XPos);
  position->addWidget(YPos);
  controls->addLayout(position);
  YPos->setMinimumWidth(40);
  BitBtn1 = button("BitBtn1", "Set Positions", "Click to start selecting map coordinates",
                   &TSimpleForm::BitBtn1Click);
  Button2 = button("Button2", "Map Name", "", &TSimpleForm::Button2Click);
  Button1 = button("Button1", "Refresh", "Display all maps", &TSimpleForm::Button1Click);
  DeleteRow =
      button("DeleteRow", "Delete Row", "Remove the selected area", &TSimpleForm::DeleteRowClick);
  for (QPushButton* b : {BitBtn1, Button2, Button1, DeleteRow}) controls->addWidget(b);
  ChooseLocation = label("ChooseLocation", QStringLiteral("Choose Location"));
  ChooseLocation->hide();
  controls->addWidget(ChooseLocation);
  controls->addStretch(1);
  QLabel* altLabel = label("AltLabel", QStringLiteral("Alt Text:"));
  AltText = new QLineEdit(panel);
  AltText->setObjectName(QStringLiteral("AltText"));
  AltText->setToolTip(QStringLiteral("Text shown in place of the selected area"));
  altLabel->setBuddy(AltText);
  controls->addWidget(altLabel);
  controls->addWidget(AltText);
  // textEdited fires only when the user types, not on setText, so changing rows, which loads an
  // alt text into the field, does not set Dirty.
  connect(AltText, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int row = CoordGrid->currentRow();
    if (row < 0) return;
    AltTexts[row] = text;
    Dirty = true;
  });
  BuildGrid();
  rows->addWidget(CoordGrid);
}

// The grid is addressed by Cell and SetCell as logical columns 0 to MapGridColumns − 1 and rows 1
// to MapAreaRows. Logical column 0 is the vertical header and column c is table column c − 1;
// logical row r is table row r − 1.
void TSimpleForm::BuildGrid() {
  // Row 0 and column 0 of the grid are its headers, so they stay in place as it scrolls.
  CoordGrid = new QTableWidget(MapAreaRows, MapGridColumns - 1, this);
  CoordGrid->setObjectName(QStringLiteral("CoordGrid"));
  CoordGrid->setToolTip(QStringLiteral("Left click in column 1 to set map style"));
  CoordGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  CoordGrid->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Link To:")));
  for (int c = 2; c < MapGridColumns; ++c)
    CoordGrid->setHorizontalHeaderItem(
        c - 1, new QTableWidgetItem(QStringLiteral("%1%2").arg(c % 2 ? 'y' : 'x').arg(c / 2)));
  // Each row header gets an empty item up front, so SetCell can set column 0 without checking for
  // a missing item.
  for (int r = 0; r < MapAreaRows; ++r) CoordGrid->setVerticalHeaderItem(r, new QTableWidgetItem);
  CoordGrid->verticalHeader()->setFixedWidth(80);
  CoordGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  CoordGrid->setColumnWidth(0, 160);
  for (int c = 1; c < MapGridColumns - 1; ++c) CoordGrid->setColumnWidth(c, 48);
  // Without a corner button the grid simply has no "Map Type" heading; Cell still returns that
  // text for (0, 0).
  if (auto* corner = CoordGrid->findChild<QAbstractButton*>()) {
    auto* heading = new QLabel(QStringLiteral("Map Type"), corner);
    heading->setObjectName(QStringLiteral("MapTypeHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* fill = new QHBoxLayout(corner);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(heading);
  }
  // This is enough height for the header plus six rows.
  CoordGrid->setMinimumHeight(CoordGrid->horizontalHeader()->sizeHint().height() +
                              6 * CoordGrid->verticalHeader()->defaultSectionSize());
  // AltTexts is indexed by table row, which is 0-based, while Cell's rows start at 1.
  AltTexts = QStringList(MapAreaRows, QString());

  // The style list floats over the row header of the row being edited. It is editable, so a shape
  // that is not in the list, such as "circle", can be typed in.
  MapStyle = new QComboBox(CoordGrid);
  MapStyle->setObjectName(QStringLiteral("MapStyle"));
  MapStyle->setEditable(true);
  MapStyle->addItems({QStringLiteral("rect"), QStringLiteral("poly"), QStringLiteral("default")});
  MapStyle->hide();
  connect(MapStyle, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { MapStyleChange(text); });

  // Header sections are 0-based, while CoordGridMouseDown takes the 1-based logical row.
  connect(CoordGrid->verticalHeader(), &QHeaderView::sectionPressed, this,
          [this](int section) { CoordGridMouseDown(section + 1); });
  connect(CoordGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { CoordGridDrawCell(); });
  connect(CoordGrid->verticalHeader(), &QHeaderView::geometriesChanged, this,
          [this] { CoordGridDrawCell(); });
  // itemChanged also fires when text is set by code, which is why Loading has to be checked here.
  connect(CoordGrid, &QTableWidget::itemChanged, this, [this] {
    if (!Loading) Dirty = true;
  });
  connect(CoordGrid, &QTableWidget::currentCellChanged, this,
          [this](int row) { AltText->setText(row >= 0 ? AltTexts[row] : QString()); });
}

// Calls DisconnectChildrenFrom on the form before the QDialog base destroys the child widgets.
TSimpleForm::~TSimpleForm() { DisconnectChildrenFrom(this); }

void TSimpleForm::FormShow(const QString& imagePath) {
  // The window is sized from ImagePixelSize. When the picture cannot be read, the error is
  // reported, the shown size is taken as 0 by 0, and the window fits just the panel and menu.
  const QSize measured = ImagePixelSize(imagePath);
  QImageReader reader(imagePath);
  reader.setAutoTransform(true);
  const QImage picture = reader.read();
  if (picture.isNull())
    Ask.Fail(
        QStringLiteral("Could not read the picture %1: %2.").arg(imagePath, reader.errorString()));
  else
    MultiImage1->SetPicture(picture);
  // The window shows the whole picture above the panel when the screen has room for it;
  // otherwise the picture scrolls.
  const QSize shown = picture.isNull() ? QSize(0, 0) : measured;
  const int frame = 2 * PictureBox->frameWidth();
  const QSize panel = Panel->sizeHint();
  const int menu = layout()->menuBar()->sizeHint().height();
  // For a 400 by 300 picture, a 2-pixel frame, a 500 by 200 panel and a 25-pixel menu, this is
  // (500, 527) before it is limited to the screen size minus 40 by 80.
  QSize want(qMax(panel.width(), shown.width() + frame),
             menu + shown.height() + frame + panel.height());
  if (const QScreen* screen = QApplication::primaryScreen())
    want = want.boundedTo(screen->availableGeometry().size() - QSize(40, 80));
  resize(want);

  // Starts a new map: no name, style edits aimed at row 1, the first cell current and picking off.
  Name.clear();
  StyleRow = 1;
  CoordGrid->setCurrentCell(0, 0);
  PickingOn = false;
  FirstPoint = true;
}

// ------------------------------------------------------------------ the grid

QString TSimpleForm::Cell(int column, int row) const {
  // Row 0 reads the headings, and column 0 reads the row header's text. A row or column past the
  // table gives no item, so it reads as an empty string.
  if (row == 0) {
    if (column == 0) return QStringLiteral("Map Type");
    const QTableWidgetItem* heading = CoordGrid->horizontalHeaderItem(column - 1);
    return heading ? heading->text() : QString();
  }
  const QTableWidgetItem* item =
      column == 0 ? CoordGrid->verticalHeaderItem(row - 1) : CoordGrid->item(row - 1, column - 1);
  return item ? item->text() : QString();
}

void TSimpleForm::SetCell(int column, int row, const QString& text) {
  // Out-of-range cells are ignored. Any other call sets Dirty outside loading, even if the text
  // does not change.
  if (row < 1 || row > MapAreaRows || column < 0 || column >= MapGridColumns) return;
  if (!Loading) Dirty = true;
  if (column == 0) {
    CoordGrid->verticalHeaderItem(row - 1)->setText(text);
    return;
  }
  QTableWidgetItem* item = CoordGrid->item(row - 1, column - 1);
  // Setting an empty text on a cell with no item creates nothing, so blank cells stay without
  // items.
  if (item)
    item->setText(text);
  else if (!text.isEmpty())
    CoordGrid->setItem(row - 1, column - 1, new QTableWidgetItem(text));
}

// Always returns MapAreaRows areas, empty rows included. Only trailing empty coordinates are
// trimmed, so "10,20,,", becomes two values while a gap in the middle stays.
QList<MapArea> TSimpleForm::Areas() const {
  QList<MapArea> areas;
  for (int row = 1; row <= MapAreaRows; ++row) {
    MapArea area{Cell(0, row), Cell(1, row), {}, AltTexts[row - 1]};
    for (int column = 2; column < MapGridColumns; ++column) area.Coords << Cell(column, row);
    while (!area.Coords.isEmpty() && area.Coords.last().isEmpty()) area.Coords.removeLast();
    areas << area;
  }
  return areas;
}

// A list shorter than the grid clears the remaining rows, because value() gives a default MapArea
// past the end. Callers set Dirty themselves because Loading suppresses it here.
void TSimpleForm::SetAreas(const QList<MapArea>& areas) {
  Loading = true;
  for (int row = 1; row <= MapAreaRows; ++row) {
    const MapArea area = areas.value(row - 1);
    SetCell(0, row, area.Shape);
    SetCell(1, row, area.Link);
    for (int column = 2; column < MapGridColumns; ++column)
      SetCell(column, row, area.Coords.value(column - 2));
    AltTexts[row - 1] = area.Alt;
  }
  Loading = false;
  // The field is refreshed by hand, since currentCellChanged does not fire when the row stays the
  // same; with no current row, value(-1) gives an empty string.
  AltText->setText(AltTexts.value(CoordGrid->currentRow()));
}

bool TSimpleForm::HasAreas() const {
  for (const MapArea& area : Areas())
    if (!area.IsEmpty()) return true;
  return false;
}

QRect TSimpleForm::StyleCellRect() const {
  const QHeaderView* header = CoordGrid->verticalHeader();
  // The rect is in the grid's coordinates and follows scrolling through sectionViewportPosition,
  // which is what CoordGridDrawCell compares against.
  return QRect(header->x(), header->y() + header->sectionViewportPosition(StyleRow - 1),
               header->width(), header->sectionSize(StyleRow - 1));
}

void TSimpleForm::CoordGridMouseDown(int row) {
  StyleRow = row;
  CoordGrid->setCurrentCell(row - 1, 0);
  // The blocker keeps the setup below from firing MapStyleChange, which would rewrite the cell and
  // set Dirty. Index −1 lets the edit text show the cell's own value instead of a list item.
  const QSignalBlocker quiet(MapStyle);
  MapStyle->setGeometry(StyleCellRect());
  MapStyle->setCurrentIndex(-1);
  MapStyle->setEditText(Cell(0, row));
  MapStyle->show();
  MapStyle->raise();
  MapStyle->setFocus();
}

void TSimpleForm::CoordGridDrawCell() {
  // The style list belongs over its cell: once the grid moves that cell, it goes.
  if (MapStyle->isVisible() && MapStyle->geometry() != StyleCellRect()) MapStyle->hide();
}

void TSimpleForm::MapStyleChange(const QString& text) { SetCell(0, StyleRow, text); }

// Removing the row and appending an empty area shifts the later rows up and keeps the count at
// MapAreaRows. Picking stops because PickRow could now name a different area. Dirty is set
// explicitly because SetAreas runs with Loading on.
void TSimpleForm::DeleteRowClick() {
  const int row = CoordGrid->currentRow();
  if (row < 0) return;
  StopPicking();
  MapStyle->hide();
  QList<MapArea> areas = Areas();
  areas.removeAt(row);
  areas.append(MapArea());
  SetAreas(areas);
  Dirty = true;
  DrawAreas(false);
}

// ------------------------------------------------------------------ picking points

void TSimpleForm::MultiImage1MouseMove(QPoint pixel) {
  // Coordinates are shown 1-based, so the top-left pixel reads 1, 1.
  XPos->setText(QString::number(pixel.x() + 1));
  YPos->setText(QString::number(pixel.y() + 1));
}

void TSimpleForm::MultiImage1MouseDown(QPoint pixel, Qt::MouseButton button) {
  // The position labels are also updated on a press, not only on movement.
  MultiImage1MouseMove(pixel);
  if (button == Qt::RightButton)
    StopPicking();  // the way to end a polygon
  else if (button == Qt::LeftButton)
    MultiImage1Click(pixel);
}

// Each click is stored as a 1-based pair in the next two columns. For a rect, the first click
// fills columns 2 and 3 and the second fills 4 and 5, making NextColumn 6, which stops picking; a
// circle stops the same way after its centre and edge point. A poly keeps going until a right
// click or until the columns run out. Nothing is drawn after the first click, since no shape has
// two points yet.
void TSimpleForm::MultiImage1Click(QPoint pixel) {
  if (!PickingOn) return;
  QApplication::beep();
  SetCell(NextColumn, PickRow, QString::number(pixel.x() + 1));
  SetCell(NextColumn + 1, PickRow, QString::number(pixel.y() + 1));
  NextColumn += 2;
  const bool twoPoints = NextColumn >= 6;
  if ((twoPoints && !SameShape(Cell(0, PickRow), "poly")) || NextColumn >= MapGridColumns)
    StopPicking();
  if (FirstPoint)
    FirstPoint = false;
  else
    DrawAreas(false);
}

void TSimpleForm::StopPicking() {
  PickingOn = false;
  ChooseLocation->hide();
}

void TSimpleForm::BitBtn1Click() {
  // The row chosen in the grid is both the one checked and the one recorded.
  const int row = CoordGrid->currentRow() + 1;
  // With no current row, row is 0 and the shape reads as empty, so picking just stops. A default
  // area has no points to pick.
  const QString shape = row >= 1 ? Cell(0, row) : QString();
  if (shape.isEmpty() || SameShape(shape, "default")) {
    StopPicking();
    return;
  }
  PickingOn = true;
  FirstPoint = true;
  ChooseLocation->show();
  PickRow = row;
  NextColumn = 2;
  // The row's old coordinates are cleared and the picture is redrawn without them before the first
  // click.
  for (int column = 2; column < MapGridColumns; ++column) SetCell(column, row, QString());
  DrawAreas(false);
}

// ------------------------------------------------------------------ drawing

void TSimpleForm::DrawRectangle(const std::vector<QPoint>& points) {
  // Stored points are 1-based, so 1 is taken off to get back to picture pixels. The two corners
  // are expanded to all four and drawn in white.
  if (points.size() < 2) return;
  QPainter painter(&MultiImage1->Canvas());
  painter.setPen(Qt::white);
  const QPoint a = points[0] - QPoint(1, 1);
  const QPoint b = points[1] - QPoint(1, 1);
  painter.drawPolygon(QPolygon({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())}));
}

void TSimpleForm::DrawCircle(const std::vector<QPoint>& points) {
  if (points.size() < 2) return;
  QPainter painter(&MultiImage1->Canvas());
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  // The radius is the distance from the centre to the second point: (10,10) and (13,14) give
  // hypot(3, 4) = 5. NotDestination inverts the pixels under the outline, so it shows on any
  // background.
  const QPoint d = points[1] - points[0];
  const int radius = int(std::lround(std::hypot(double(d.x()), double(d.y()))));
  painter.drawEllipse(points[0] - QPoint(1, 1), radius, radius);
}

void TSimpleForm::DrawPolygon(const std::vector<QPoint>& points) {
  if (points.size() < 2) return;
  QPolygon polygon;
  for (const QPoint& p : points) polygon << p - QPoint(1, 1);
  QPainter painter(&MultiImage1->Canvas());
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  // A closed path of two points would run over its own pixels and invert them back.
  if (polygon.size() == 2)
    painter.drawLine(polygon[0], polygon[1]);
  else
    painter.drawPolygon(polygon);
}

// Shapes are matched ignoring case, and any other shape, including default, draws nothing. A
// std::invalid_argument thrown by MapPoints is left for DrawAreas to handle.
void TSimpleForm::DrawRow(int row) {
  const MapArea area = Areas().value(row - 1);
  const std::vector<QPoint> points = MapPoints(area);
  if (SameShape(area.Shape, "rect"))
    DrawRectangle(points);
  else if (SameShape(area.Shape, "circle"))
    DrawCircle(points);
  else if (SameShape(area.Shape, "poly"))
    DrawPolygon(points);
}

// Every redraw starts with Restore and then draws each row in order. With report off, rows that
// throw are skipped silently. With report on, the first error stops drawing, the rows drawn so far
// are shown, and the error is reported.
void TSimpleForm::DrawAreas(bool report) {
  MultiImage1->Restore();
  if (MultiImage1->Canvas().isNull()) return;  // the picture could not be read
  for (int row = 1; row <= MapAreaRows; ++row) {
    try {
      DrawRow(row);
    } catch (const std::invalid_argument& error) {
      if (!report) continue;
      MultiImage1->update();
      Ask.Fail(QString::fromStdString(error.what()));
      return;
    }
  }
  MultiImage1->update();
}

// Refresh is the path that reports rows whose points cannot be drawn.
void TSimpleForm::Button1Click() { DrawAreas(true); }

// ------------------------------------------------------------------ name and results

void TSimpleForm::Button2Click() {
  // The prompt starts from the current name. Cancelling, or giving a name with blanks or quotes,
  // keeps the old name.
  const std::optional<QString> name =
      Ask.Input(QStringLiteral("Map Name"), QStringLiteral("Name of map:"), Name);
  if (!name) return;
  if (!IsValidMapName(*name)) {
    Ask.Warn(QStringLiteral("A map name cannot contain blanks or quotes."));
    return;
  }
  Name = *name;
}

void TSimpleForm::SaveReturnClick() {
  if (Name.isEmpty()) {
    Ask.Inform(
        QStringLiteral("You must give your map a name first.  Click the button \"Map Name\" to "
                       "assign it a name."));
    return;
  }
  // Saved makes FormClose pass without asking, and the page takes Lines once the dialog is
  // accepted.
  Lines = ClientMapLines(Name, Areas());
  Saved = true;
  accept();
}

// The dialog starts in the picture's folder. It returns nothing when the user cancels or declines
// to overwrite an existing file.
std::optional<QString> TSimpleForm::ChooseSaveFile(int filterIndex, const QString& suffix) {
  Prompts::FileRequest request;
  request.directory = QFileInfo(ImagePath).absolutePath();
  request.filter = SaveFilter;
  request.filterIndex = filterIndex;
  request.defaultSuffix = suffix;
  const std::optional<QString> path = Ask.SaveFile(request);
  if (!path) return std::nullopt;
  if (QFileInfo::exists(*path) &&
      Ask.Message(Prompts::Kind::Warning, QStringLiteral("Overwrite existing file?"),
                  Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
    return std::nullopt;
  return path;
}

bool TSimpleForm::WriteLines(const QString& path, const QByteArray& bytes) {
  QString error;
  // A failed write is reported through Fail, and the false result lets callers skip what follows.
  if (WriteFileAtomically(path, bytes, &error)) return true;
  Ask.Fail(error);
  return false;
}

void TSimpleForm::SaveFileClick() {
  // Writing a server map file leaves Dirty as it is; only a saved coordinate file counts as saving
  // the areas.
  if (const std::optional<QString> path = ChooseSaveFile(0, QStringLiteral("MAP")))
    WriteLines(*path, CrLfFileBytes(ServerMapLines(Areas())));
}

void TSimpleForm::SaveCoordClick() {
  const QList<MapArea> areas = Areas();
  // A result of 0 means every row can be stored; any other value is the row to name in the
  // warning.
  if (const int row = FirstUnstorableMapRow(areas)) {
    Ask.Warn(QStringLiteral("Row %1 has no map type (rect, poly, circle or default), or a link or "
                            "point that reads as one, so it cannot be kept in a coordinate file.")
                 .arg(row));
    return;
  }
  const std::optional<QString> path = ChooseSaveFile(1, QStringLiteral("COR"));
  // Dirty is cleared only after the file has been written.
  if (path && WriteLines(*path, CoordinateFileBytes(areas))) Dirty = false;
}

void TSimpleForm::LoadCoordClick() {
  Prompts::FileRequest request;
  request.directory = QFileInfo(ImagePath).absolutePath();
  request.filter = OpenFilter;
  request.filterIndex = 1;
  const std::optional<QString> path = Ask.OpenFile(request);
  if (!path) return;
  QByteArray bytes;
  QString error;
  // The file is read and parsed before the user is asked, so an unreadable or foreign file never
  // touches the grid.
  if (!ReadWholeFile(*path, &bytes, &error)) {
    Ask.Fail(error);
    return;
  }
  QList<MapArea> areas;
  if (!ReadCoordinateFile(bytes, &areas)) {
    Ask.Fail(*path + QStringLiteral(" is not a Quorvane coordinate file."));
    return;
  }
  // The question is asked only when there are unsaved edits and the grid holds at least one area.
  if (Dirty && HasAreas() &&
      Ask.Message(Prompts::Kind::Confirmation,
                  QStringLiteral("Replace the areas of this map with those in %1?").arg(*path),
                  Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
    return;
  StopPicking();
  MapStyle->hide();
  SetAreas(areas);
  // The grid now matches the file, so there is nothing unsaved.
  Dirty = false;
  DrawAreas(false);
}

// Going through reject lets FormClose ask before the areas are thrown away.
void TSimpleForm::Exit1Click() { reject(); }

// Returns true when closing may go ahead: the map went to the page, there are no unsaved edits, or
// the grid is empty.
bool TSimpleForm::FormClose() {
  if (Saved || !Dirty || !HasAreas()) return true;
  return Ask.Message(Prompts::Kind::Confirmation, QStringLiteral("Discard the areas of this map?"),
                     Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

// Escape and the window's close button also reach reject, so returning without calling the base
// keeps the dialog open.
void TSimpleForm::reject() {
  if (FormClose()) QDialog::reject();
}
