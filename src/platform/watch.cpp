/*
 * Runs the steps inside a try block. A std::exception gives a warning naming the steps, and is
 * then either rethrown or reported through Fail, with false returned.
 */
#include "platform/watch.h"

#include <exception>

#include "platform/prompts.h"

bool Watch(Prompts& prompts, const QString& name, const std::function<void()>& steps,
           bool rethrow) {
  try {
    steps();
    return true;
  } catch (const std::exception& failure) {
    prompts.Warn(QStringLiteral("Exception occured during ") + name + QLatin1Char('!'));
    if (rethrow) throw;
    prompts.Fail(QString::fromStdString(failure.what()));
  }
  return false;
}
