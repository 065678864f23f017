#pragma once

#include <QString>
#include <functional>

class Prompts;

// Runs `steps`; when they do not reach their end, warns "Exception occured during
// <name>!" and reports the failure's own message (or passes it on with `rethrow`).
// Returns whether they completed.
bool Watch(Prompts& prompts, const QString& name, const std::function<void()>& steps,
           bool rethrow = false);
