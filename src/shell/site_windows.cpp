#include "shell/site_windows.h"

#include <QFileInfo>

#include "core/page_text.h"
#include "core/project_tree_model.h"
#include "platform/atomic_file.h"
#include "platform/editor_surface.h"
#include "shell/page_documents.h"

QStringList ProjectPageTargets(const ProjectTreeModel& tree) {
  QStringList pages;
  if (tree.IsEmpty()) return pages;
  const int project = tree.ProjectOf(tree.Selected());
  for (int n = tree.FirstChild(project); n != 0; n = tree.NextChild(n)) {
    const QString target = EntryTarget(tree.Text(n));
    if (target != QLatin1String("PROJECT.INI")) pages << target;
  }
  return pages;
}

std::function<void(const QString&, int, int)> OpenPageAt(PageDocuments& pages,
                                                         EditorSurface& editor, bool inProject) {
  return [&pages, &editor, inProject](const QString& path, int line, int column) {
    if (!pages.LoadFile(path, inProject) || pages.CurrentFileName() != path) return;
    editor.SetSelectionPoints({line, column, line, column});
    editor.ensureLineVisible(line - 1);
    editor.window()->activateWindow();
    editor.setFocus();
  };
}

OpenPagesAccess OpenPagesOf(PageDocuments& pages, EditorSurface& editor) {
  OpenPagesAccess access;
  access.TextOf = [&pages, &editor](const QString& path) -> std::optional<QString> {
    if (!pages.IsFileNameOpen(path)) return std::nullopt;
    if (pages.CurrentFileName() == path) return editor.WholeText();
    // Another tab's text lives in its working copy, which is always UTF-8.
    for (const PageHandle& page : pages.PageList()) {
      if (page.FileName != path) continue;
      QByteArray bytes;
      QString error;
      if (ReadWholeFile(page.WorkingCopy, &bytes, &error) ||
          ReadWholeFile(page.FileName, &bytes, &error))
        return DecodePage(bytes).Text;
    }
    return std::nullopt;
  };
  access.SetText = [&pages, &editor](const QString& path, const QString& text, QString* error) {
    // The page in the editor changes there, as one undo step. A page in another tab takes
    // the text into its working copy, so the page the user works in stays in front.
    if (pages.CurrentFileName() != path) return pages.SetTextOfPageNotShown(path, text, error);
    editor.ReplaceText(text);
    return true;
  };
  return access;
}
