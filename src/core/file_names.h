#pragma once

#include <QString>

// A name typed for a file in a project's folder names a folder instead when it holds a
// path separator or is "." or "..": the file would land outside the folder, or nowhere.
bool NamesAFolder(const QString& name);
// Why a typed name cannot become a file's new name ("The new name is empty", "The new
// name ../a.htm names a folder"); empty when it can. The caller adds what was not done.
QString NewFileNameProblem(const QString& name);
// The working copy kept beside a page while it is not in the editor: the page's path
// with "_" appended.
QString WorkingCopyOf(const QString& path);
