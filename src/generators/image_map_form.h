#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/image_map.h"

class MapPicture;
class Prompts;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

// "Image Mapping": the user marks areas on a picture by clicking, gives each a link and an
// ALT text, and takes the result back to the page as a client-side map, or writes a
// server-side map file or a coordinate file that can be loaded again.
class TSimpleForm : public QDialog {
  Q_OBJECT

 public:
  TSimpleForm(const QString& imagePath, Prompts& ask, QWidget* parent = nullptr);
  ~TSimpleForm() override;

  bool SavedToPage() const { return Saved; }      // ended by "Save map to page and return"
  QStringList MapLines() const { return Lines; }  // the client-side map, one line per entry
  QString MapName() const { return Name; }

  // The grid as the user sees it: column 0 the shape, column 1 the link, then x and y of
  // each point; row 0 the headings.
  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);
  QList<MapArea> Areas() const;
  bool Picking() const { return PickingOn; }

  MapPicture* MultiImage1 = nullptr;
  QScrollArea* PictureBox = nullptr;
  QWidget* Panel = nullptr;
  QLabel* XPos = nullptr;
  QLabel* YPos = nullptr;
  QPushButton* BitBtn1 = nullptr;  // Set Positions
  QPushButton* Button2 = nullptr;  // Map Name
  QPushButton* Button1 = nullptr;  // Refresh
  QPushButton* DeleteRow = nullptr;
  QLabel* ChooseLocation = nullptr;
  QLineEdit* AltText = nullptr;
  QComboBox* MapStyle = nullptr;
  QTableWidget* CoordGrid = nullptr;
  QAction* SaveFile = nullptr;
  QAction* SaveReturn = nullptr;
  QAction* SaveCoord = nullptr;
  QAction* LoadCoord = nullptr;
  QAction* Exit1 = nullptr;

  void MultiImage1MouseMove(QPoint pixel);
  void MultiImage1MouseDown(QPoint pixel, Qt::MouseButton button);
  void MultiImage1Click(QPoint pixel);
  void CoordGridMouseDown(int row);
  void CoordGridDrawCell();
  void MapStyleChange(const QString& text);
  void BitBtn1Click();
  void Button1Click();
  void Button2Click();
  void DeleteRowClick();
  void SaveReturnClick();
  void SaveFileClick();
  void SaveCoordClick();
  void LoadCoordClick();
  void Exit1Click();

  // Closing by any way but "Save map to page and return" asks before areas are lost.
  void reject() override;

 private:
  void FormCreate();
  void FormShow(const QString& imagePath);
  bool FormClose();
  void BuildMenu();
  void BuildPanel();
  void BuildGrid();

  void DrawRectangle(const std::vector<QPoint>& points);
  void DrawCircle(const std::vector<QPoint>& points);
  void DrawPolygon(const std::vector<QPoint>& points);
  void DrawRow(int row);
  // Draws every row's shape on the clean picture; a cell that is not a whole number is
  // reported when `report` is set and otherwise skips its row.
  void DrawAreas(bool report);
  void StopPicking();
  void SetAreas(const QList<MapArea>& areas);
  bool HasAreas() const;
  QString StyleCellText(int row) const;
  QRect StyleCellRect() const;
  // A name to write to, with the user's word before a file is replaced.
  std::optional<QString> ChooseSaveFile(int filterIndex, const QString& suffix);
  bool WriteLines(const QString& path, const QByteArray& bytes);

  Prompts& Ask;
  QString ImagePath;
  QStringList AltTexts;
  bool PickingOn = false;
  int PickRow = 1;
  int NextColumn = 2;
  bool FirstPoint = true;
  int StyleRow = 1;
  bool Loading = false;
  QString Name;
  QStringList Lines;
  bool Saved = false;
  bool Dirty = false;
};
