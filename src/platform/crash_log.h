#pragma once

#include <QString>

// On a fatal signal (a crash or an abort), appends the signal and a backtrace to the log
// at `path`, then lets the signal end the program as it would have. The file is opened
// now: nothing that may fail is left for the moment of the crash. False when the log
// cannot be opened.
bool InstallCrashLog(const QString& path);
