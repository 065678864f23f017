#include "shell/page_printer.h"

#include <Qsci/qsciprinter.h>

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPushButton>

#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "shell/print_form.h"

PagePrinter::PagePrinter(Prompts& prompts, EditorSurface& page, EditorSurface& spare,
                         HtmlViewer& preview, QWidget* window)
    : Ask(prompts),
      Page(page),
      Spare(spare),
      Rendered(preview),
      Window(window),
      Device(std::make_unique<QsciPrinter>(QPrinter::HighResolution)) {
  Device->setWrapMode(QsciScintilla::WrapWord);
}

PagePrinter::~PagePrinter() = default;

namespace {

// Each print gets a printer of its own made from the chosen one, so that a print that
// failed half-way leaves nothing behind for the next (a printer once left active refuses
// every later page).
void CopySetup(const QPrinter& from, QPrinter& to) {
  to.setOutputFormat(from.outputFormat());
  if (from.outputFormat() == QPrinter::NativeFormat) to.setPrinterName(from.printerName());
  to.setOutputFileName(from.outputFileName());
  to.setPageLayout(from.pageLayout());
  to.setFullPage(from.fullPage());
  to.setCopyCount(from.copyCount());
  to.setCollateCopies(from.collateCopies());
  to.setDuplex(from.duplex());
  to.setColorMode(from.colorMode());
  to.setPageOrder(from.pageOrder());
  to.setDocName(from.docName());
}

// Why nothing can be printed on `printer`; empty when it can print.
QString CannotPrint(const QPrinter& printer) {
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  if (toFile ? printer.outputFileName().isEmpty()
             : !printer.isValid() || printer.printerName().isEmpty())
    return QStringLiteral(
        "There is no printer to print on. Choose a printer, or a file to "
        "print into, in Printer Setup.");
  return QString();
}

// What the user is told when a print came to nothing.
QString NotPrinted(const QString& what, const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return QStringLiteral("%1 could not be printed into %2.")
        .arg(what, QDir::toNativeSeparators(printer.outputFileName()));
  return QStringLiteral("%1 could not be printed.").arg(what);
}

}  // namespace

void PagePrinter::Print1Click() {
  TPrintForm dialog(
      [this](bool graphic, bool text) {
        if (!graphic && !text) return;
        // Said once, not once for each view.
        const QString cannot = CannotPrint(*Device);
        if (!cannot.isEmpty()) {
          Ask.Fail(cannot);
          return;
        }
        if (!graphic) {
          PrintWebPage();
          return;
        }
        // The text follows the picture, so that the two come out in that order.
        PrintGraphicView([this, text] {
          if (text) PrintWebPage();
        });
      },
      Window);
  Ask.RunModal(dialog);
}

void PagePrinter::PrinterSetup1Click() {
  QPrintDialog dialog(Device.get(), Window);
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  // The dialog only chooses the printer here; nothing is printed from it.
  for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  Ask.RunModal(dialog);
}

void PagePrinter::PrintGraphicView(const std::function<void()>& then) {
  const QString cannot = CannotPrint(*Device);
  if (!cannot.isEmpty()) {
    Ask.Fail(cannot);
    if (then) then();
    return;
  }
  // The engine draws each sheet as a picture for a printer; 300 dots an inch keep that
  // sharp without pictures of hundreds of megabytes.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  CopySetup(*Device, *printer);
  printer->setResolution(300);
  Rendered.PrintPages(*printer, 1, 9999, [this, printer, then](bool ok) {
    if (!ok) Ask.Fail(NotPrinted(QStringLiteral("The page"), *printer));
    if (then) then();
  });
}

bool PagePrinter::PrintWebPage() {
  QsciPrinter printer(QPrinter::HighResolution);
  CopySetup(*Device, printer);
  printer.setWrapMode(Device->wrapMode());
  const QString cannot = CannotPrint(printer);
  if (!cannot.isEmpty()) {
    Ask.Fail(cannot);
    return false;
  }
  // A file printed into is new from this print, so that an earlier one is not taken for it.
  const QString file =
      printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
  const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
  // The internal clipboard lends its editor and gets its own text back exactly, without
  // the printed page in its undo history.
  EditorSurface& spare = Spare;
  const QString own = spare.WholeText();
  const bool modified = spare.Modified();
  const bool readOnly = spare.isReadOnly();
  const QSignalBlocker quiet(&spare);
  spare.setReadOnly(false);
  spare.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
  spare.setText(Page.WholeText());
  // Source text prints as plain text, without the tag colours.
  spare.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                      static_cast<unsigned long>(QsciScintillaBase::SC_PRINT_BLACKONWHITE));
  printer.setFromTo(0, 0);
  bool printed = printer.printRange(&spare) && printer.printerState() != QPrinter::Error &&
                 printer.printerState() != QPrinter::Aborted;
  spare.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                      static_cast<unsigned long>(QsciScintillaBase::SC_PRINT_NORMAL));
  spare.setText(own);
  spare.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
  spare.setReadOnly(readOnly);
  spare.SetModified(modified);
  // The editor's print reports success even when its painter never started.
  if (printed && !file.isEmpty()) {
    const QFileInfo out(file);
    printed = out.isFile() && out.size() > 0 && out.lastModified() >= started;
  }
  if (!printed) Ask.Fail(NotPrinted(QStringLiteral("The page text"), printer));
  return printed;
}
