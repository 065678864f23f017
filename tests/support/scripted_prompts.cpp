/*
 * Implements the Prompts interface from queues the test fills: each request records what it needs
 * and pops the next queued answer of its kind. An empty queue adds a non-fatal test failure and
 * returns a cancel-like fallback, so the test goes on and reports every unexpected question.
 */
#include "scripted_prompts.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <QDialog>
#include <utility>

// GCC 12 warns falsely about moving out of a std::optional held in a deque.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {
template <typename T>
T Take(std::deque<T>& queue, const char* what, T fallback) {
  if (queue.empty()) {
    ADD_FAILURE() << "The program asked for " << what << " but the test queued no answer";
    return fallback;
  }
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}
}  // namespace

QStringList ScriptedPrompts::Texts() const {
  QStringList texts;
  for (const Shown& shown : Messages) texts << shown.text;
  return texts;
}

Prompts::Answer ScriptedPrompts::Message(Kind kind, const QString& text, Buttons buttons) {
  Messages.push_back({kind, text, buttons});
  // The hook is cleared before it is called, so it runs for one box only, even if it opens another
  // box itself.
  if (WhileAsking) std::exchange(WhileAsking, nullptr)();
  Prompts::Answer answer = Answer::Ok;
  // A plain OK box with AutoOk on and nothing queued is answered Ok by itself; once any answer is
  // queued, even such a box takes it, and a missing answer counts as Cancel.
  if (buttons != Buttons::Ok || !AutoOk || !Answers.empty()) {
    const std::string what = "an answer to \"" + text.toStdString() + "\"";
    answer = Take(Answers, what.c_str(), Answer::Cancel);
  }
  if (ModalEventsMs > 0) {
    // A nested event loop quits on the timer, letting the program's timers and sockets run for
    // ModalEventsMs before the answer is returned.
    QEventLoop reading;
    QTimer::singleShot(ModalEventsMs, &reading, &QEventLoop::quit);
    reading.exec();
  }
  return answer;
}

std::optional<QString> ScriptedPrompts::Input(const QString&, const QString&, const QString&) {
  return Take(Inputs, "an input box answer", std::optional<QString>());
}

std::optional<QString> ScriptedPrompts::OpenFile(const FileRequest& request) {
  LastFileRequest = request;
  // OpenFiles and SaveFile leave this flag as it was.
  LastFileWasPicture = false;
  return Take(Files, "a file to open", std::optional<QString>());
}

std::optional<QStringList> ScriptedPrompts::OpenFiles(const FileRequest& request) {
  LastFileRequest = request;
  return Take(FileLists, "files to open", std::optional<QStringList>());
}

std::optional<QString> ScriptedPrompts::SaveFile(const FileRequest& request) {
  LastFileRequest = request;
  return Take(Files, "a file name to save under", std::optional<QString>());
}

std::optional<QString> ScriptedPrompts::OpenImage(const FileRequest& request) {
  LastFileRequest = request;
  LastFileWasPicture = true;
  return Take(Files, "a picture to open", std::optional<QString>());
}

std::optional<QColor> ScriptedPrompts::Color(const QColor&) {
  return Take(Colors, "a colour", std::optional<QColor>());
}

std::optional<QFont> ScriptedPrompts::Font(const QFont&) {
  return Take(Fonts, "a font", std::optional<QFont>());
}

int ScriptedPrompts::RunModal(QDialog& dialog) {
  DialogScript script = Take(Dialogs, "a dialog script", DialogScript());
  // An empty script, whether queued or the fallback, rejects the dialog.
  if (!script) return QDialog::Rejected;
  return script(dialog);
}

// Recorded messages are not part of this check.
bool ScriptedPrompts::AllAnswersUsed() const {
  return Answers.empty() && Inputs.empty() && Files.empty() && FileLists.empty() &&
         Colors.empty() && Fonts.empty() && Dialogs.empty();
}
