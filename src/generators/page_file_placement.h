#pragma once

#include <QString>
#include <optional>

class Prompts;

// Makes a file named in a generator's field reachable from the page and returns the
// reference to write in the page: a URL as typed; a file in or below the page's folder
// by its relative path; any other file copied beside the page and named by its file
// name, or, without `copy`, named by its path relative to the page's folder. A different file of
// the same name beside the page is replaced only when the user says so; nothing is returned when
// the user keeps it. A copy that fails is reported and the reference is still returned. References
// are percent-encoded.
std::optional<QString> PlaceBesidePage(const QString& field, const QString& pageDirectory,
                                       bool copy, Prompts& ask);

// The file a field names: a relative name is read from the page's folder. Empty for a URL.
QString FieldFilePath(const QString& field, const QString& pageDirectory);
