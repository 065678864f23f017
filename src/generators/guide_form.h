#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class TEffectsForm;

// What the guide reads and whom it tells.
struct GuideSource {
  TEffectsForm* Effects = nullptr;
  std::function<void()> NewPage;  // the main window's New command
  std::function<bool()> PageOpen;
  std::function<bool()> Exiting;  // the program is shutting down
  std::function<void()> ShowCaretPosition;
  // Writes text at the caret of the page as one change, Save offered and preview refreshed.
  std::function<void(const QString&)> InsertText;
};

// "The Zoda Ruv": a small window beside the main window that walks a beginner through a
// new page and the effects notebook, tab by tab, and signs the page when it closes.
class TDodiVuvForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDodiVuvForm(const GuideSource& source, QWidget* parent = nullptr);

  // Shows the guide without blocking, starting again at the greeting.
  void ShowGuide();

  void FormShow();
  void StartClick();
  void FillDodiVuv();
  void EffectsPrevClick();
  void EffectsNextClick();
  void FormClose();

  QLabel* Picture = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* StartButton = nullptr;
  QPushButton* PrevButton = nullptr;
  QPushButton* NextButton = nullptr;
  QPushButton* CloseButton = nullptr;

  // The label texts as stored: a doubled ampersand stands for one.
  QString LabelText(const QLabel* label) const;

 protected:
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetTexts(const QString& first, const QString& second, const QString& third);
  void SetLabel(QLabel* label, const QString& text);
  void ArrangeLabels();

  GuideSource Source;
  QWidget* Area = nullptr;
};

// The guide character, drawn for the guide's corner.
QPixmap GuidePicture(const QSize& size);
