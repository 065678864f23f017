#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class Prompts;

// Opens the program's own help, "help/index.html" in the program folder, in the desktop's
// browser; a help file that is missing or cannot be handed over is reported.
bool ShowHelpContents(const QString& programDir, Prompts& ask,
                      const std::function<bool(const QUrl&)>& openUrl);
