#pragma once

#include <functional>
#include <memory>

class EditorSurface;
class HtmlViewer;
class Prompts;
class QWidget;
class QsciPrinter;

// Printing: the rendered page from the split preview and the page's source text through
// the internal clipboard editor, both on the program's one printer.
class PagePrinter {
 public:
  // The page's text comes from `page` and prints through `spare`, which gets its own
  // text back; the rendered page comes from `preview`. The dialogs open over `window`.
  PagePrinter(Prompts& prompts, EditorSurface& page, EditorSurface& spare, HtmlViewer& preview,
              QWidget* window);
  ~PagePrinter();

  QsciPrinter& Printer() const { return *Device; }

  // "&Print..." and the tool button "Print": the print dialog.
  void Print1Click();
  // "P&rinter Setup...".
  void PrinterSetup1Click();
  // The editor text as plain text; returns whether it printed.
  bool PrintWebPage();
  // The rendered page, pages 1 to 9999; `then` runs when it is done.
  void PrintGraphicView(const std::function<void()>& then);

 private:
  Prompts& Ask;
  EditorSurface& Page;
  EditorSurface& Spare;
  HtmlViewer& Rendered;
  QWidget* Window;
  std::unique_ptr<QsciPrinter> Device;
};
