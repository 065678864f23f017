#pragma once

#include <QString>

// File commands that either do all they were asked or leave the disk as it was, and say
// why in the system's own words ("No space left on device", "Permission denied") when
// they fail. None of them ever replaces a file that is there.

// The name of the file or folder that has this path's name in any letter case (a web
// server may not tell such names apart); empty when there is none.
QString ExistingNameIgnoringCase(const QString& path);

// The system's text for an error number.
QString SystemReason(int error);

// Copies a file. The bytes go to a temporary file in the destination's folder and take
// the destination's name only once they are all on the disk, so a copy that fails
// leaves nothing behind and a retry finds the name free.
bool CopyFileSafely(const QString& from, const QString& to, QString* error);
// Moves (or renames) a file: a rename within a file system; across file systems a copy
// as above, then the removal of the source. When the source cannot be removed, the copy
// goes again, so the file is never in both places.
bool MoveFileSafely(const QString& from, const QString& to, QString* error);
// A rename within a folder: a move that says "rename" when it fails.
bool RenameFileSafely(const QString& from, const QString& to, QString* error);
// Creates a file holding `bytes`; when that fails, no file is left under the name.
bool CreateFileWith(const QString& path, const QByteArray& bytes, QString* error);
// Removes a file. One that is not there counts as removed: what was asked holds.
bool RemoveFile(const QString& path, QString* error);
// Makes a folder and every missing folder above it.
bool MakeFolder(const QString& path, QString* error);
// Removes an empty folder.
bool RemoveFolder(const QString& path, QString* error);
