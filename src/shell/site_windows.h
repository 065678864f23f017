#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "projects/site_search_form.h"

class EditorSurface;
class PageDocuments;
class ProjectTreeModel;

// What the whole-site windows get from the open pages and the project tree.

// The targets of the pages of the selected entry's project (its settings entry left out).
QStringList ProjectPageTargets(const ProjectTreeModel& tree);

// Opens a page (or brings its tab forward) with the caret at a line (from 1) and column.
std::function<void(const QString& path, int line, int column)> OpenPageAt(PageDocuments& pages,
                                                                          EditorSurface& editor,
                                                                          bool inProject);

// The open pages' text, and a change of one in the editor as one undo step.
OpenPagesAccess OpenPagesOf(PageDocuments& pages, EditorSurface& editor);
