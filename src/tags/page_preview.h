#pragma once

#include <QString>

// The preview of the page in the editor, as the services that change the page see it.
class PagePreview {
 public:
  virtual ~PagePreview() = default;
  // Renders the editor text anew (or once the render under way has ended).
  virtual void UpdateWebView() = 0;
  virtual void ScrollToTop() = 0;
  // Writes the editor text to the current page's preview file; a failure is reported.
  virtual bool WritePreviewFile(QString* path = nullptr) = 0;

  // The copy of the editor text that renderers needing a real file read: "quorview.htm"
  // beside the page.
  static QString PreviewFileOf(const QString& pagePath);
};
