/*
 * Implements the program's questions to its user with Qt's standard dialogs, each parented to the
 * window held in Parent. File requests pass through QtNameFilters, which turns the program's
 * "Label|patterns" filter string into Qt's name filters. They then pass through MakeFileDialog,
 * which builds a dialog that the four file methods set to open, open-many, save or
 * open-with-preview mode. Each method turns a cancelled dialog into an empty optional; for Message
 * it becomes a fixed answer per button set. RunModal adopts and places the program's own dialogs
 * before running them.
 */
#include "platform/prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/image_size.h"
#include "platform/window_placement.h"

// Reads the string as label and pattern-list pairs: "Maps|*.cor" yields "Maps (*.cor *.COR)", the
// lower-case form repeating the first and being dropped. An empty string splits into one empty
// part, so no pair is read and the list is empty. A trailing label without patterns fails the i +
// 1 bound and is skipped.
QStringList Prompts::QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList result;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // File names on this system keep their letter case, and a desktop's own dialog may
    // match patterns exactly: each pattern is offered as written, in lower and in upper
    // case, so "*.COR" finds "map.cor" too.
    QStringList patterns;
    // Skipping empty parts means "*.a;;*.b" or a trailing ';' adds no blank pattern.
    for (const QString& item : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      const QString pattern = item.trimmed();
      for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()})
        if (!form.isEmpty() && !patterns.contains(form)) patterns << form;
    }
    result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
  }
  return result;
}

namespace {

// A value outside the four enumerators falls through the switch to a box without an icon; TitleOf
// does the same with an empty title.
QMessageBox::Icon IconOf(Prompts::Kind kind) {
  switch (kind) {
    case Prompts::Kind::Information:
      return QMessageBox::Information;
    case Prompts::Kind::Warning:
      return QMessageBox::Warning;
    case Prompts::Kind::Error:
      return QMessageBox::Critical;
    case Prompts::Kind::Confirmation:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QString TitleOf(Prompts::Kind kind) {
  switch (kind) {
    case Prompts::Kind::Information:
      return QStringLiteral("Information");
    case Prompts::Kind::Warning:
      return QStringLiteral("Warning");
    case Prompts::Kind::Error:
      return QStringLiteral("Error");
    case Prompts::Kind::Confirmation:
      return QStringLiteral("Confirm");
  }
  return QString();
}

// Builds the dialog shared by the file methods, which set its mode afterwards; the caller owns the
// returned dialog. An out-of-range filterIndex, say 5 with two filters, selects the first filter
// through value()'s fallback.
QFileDialog* MakeFileDialog(QWidget* parent, const Prompts::FileRequest& request) {
  auto* dialog = new QFileDialog(parent, request.caption, request.directory);
  const QStringList filters = Prompts::QtNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.value(request.filterIndex, filters.first()));
  }
  if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
  if (!request.defaultSuffix.isEmpty()) dialog->setDefaultSuffix(request.defaultSuffix);
  return dialog;
}

}  // namespace

// The box starts with no buttons and gets its set below, so exactly the buttons named by `buttons`
// are shown.
Prompts::Answer DialogPrompts::Message(Kind kind, const QString& text, Buttons buttons) {
  QMessageBox box(IconOf(kind), TitleOf(kind), text, QMessageBox::NoButton, Parent);
  switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    // Reached by Cancel and by any other way the box ends without Ok, Yes or No.
    default:
      // Closing the box counts as its most cautious answer.
      return buttons == Buttons::YesNo ? Answer::No
             : buttons == Buttons::Ok  ? Answer::Ok
                                       : Answer::Cancel;
  }
}

// An empty text the user confirms comes back as an empty string; only a cancelled box gives
// nullopt.
std::optional<QString> DialogPrompts::Input(const QString& caption, const QString& prompt,
                                            const QString& value) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(Parent, caption, prompt, QLineEdit::Normal, value, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QString> DialogPrompts::OpenFile(const FileRequest& request) {
  // The scoped pointer deletes the dialog when the method returns, rather than leaving it alive as
  // a child of Parent.
  QScopedPointer<QFileDialog> dialog(MakeFileDialog(Parent, request));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // An accepted dialog with no selected file is treated like a cancel.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  return dialog->selectedFiles().first();
}

std::optional<QStringList> DialogPrompts::OpenFiles(const FileRequest& request) {
  QScopedPointer<QFileDialog> dialog(MakeFileDialog(Parent, request));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  return dialog->selectedFiles();
}

std::optional<QString> DialogPrompts::SaveFile(const FileRequest& request) {
  QScopedPointer<QFileDialog> dialog(MakeFileDialog(Parent, request));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // The program asks its own overwrite question.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  return dialog->selectedFiles().first();
}

std::optional<QString> DialogPrompts::OpenImage(const FileRequest& request) {
  QScopedPointer<QFileDialog> dialog(MakeFileDialog(Parent, request));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // The desktop's own dialog has no room for a preview, so this one is Qt's.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // The panel is a child of the dialog, so it and its labels are deleted with the dialog when the
  // scoped pointer releases it.
  auto* panel = new QWidget(dialog.data());
  auto* column = new QVBoxLayout(panel);
  auto* picture = new QLabel(panel);
  picture->setObjectName(QStringLiteral("ImagePreview"));
  picture->setAlignment(Qt::AlignCenter);
  picture->setFixedSize(170, 170);
  auto* pixels = new QLabel(panel);
  pixels->setObjectName(QStringLiteral("ImagePixelSize"));
  pixels->setAlignment(Qt::AlignCenter);
  column->addWidget(picture);
  column->addWidget(pixels);
  column->addStretch(1);
  // Qt's own dialog lays itself out in a grid; the panel takes a new column to its right spanning
  // every row. With any other layout the cast fails and the dialog works without a preview.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
    grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
  // With panel as context the connection ends when the panel does. The thumbnail is fitted to 160
  // by 160 inside the 170-pixel label, and an invalid size clears the text.
  QObject::connect(
      dialog.data(), &QFileDialog::currentChanged, panel, [picture, pixels](const QString& path) {
        const QSize size = ImagePixelSize(path);
        picture->setPixmap(QPixmap::fromImage(ThumbnailImage(path, QSize(160, 160))));
        pixels->setText(size.isValid()
                            ? QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height())
                            : QString());
      });
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  return dialog->selectedFiles().first();
}

// QColorDialog returns an invalid colour on cancel, which the check turns into nullopt.
std::optional<QColor> DialogPrompts::Color(const QColor& initial) {
  const QColor color = QColorDialog::getColor(initial, Parent);
  if (!color.isValid()) return std::nullopt;
  return color;
}

// The ok flag, not the font, tells a cancel apart, since QFontDialog returns the initial font
// then.
std::optional<QFont> DialogPrompts::Font(const QFont& initial) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, Parent);
  if (!ok) return std::nullopt;
  return font;
}

// Returns exec()'s code: QDialog::Accepted, Rejected, or whatever the dialog passed to done().
int DialogPrompts::RunModal(QDialog& dialog) {
  // A dialog made without an owner still belongs above the program's window.
  if (!dialog.parentWidget() && Parent) dialog.setParent(Parent, dialog.windowFlags() | Qt::Dialog);
  // Each time, also for the windows that live for the whole run and were moved before.
  PlaceWindow(dialog, dialog.parentWidget());
  return dialog.exec();
}
