#pragma once

#include <QDialog>
#include <QStringList>

#include "platform/prompts.h"

// Answers every question by itself: No to questions, Cancel to OK/Cancel, OK to plain
// boxes, and cancels every dialog. Errors and warnings are kept, because a benchmark of an
// operation that failed measures nothing.
class AutoPrompts : public Prompts {
 public:
  QStringList Complaints;

  Answer Message(Kind kind, const QString& text, Buttons buttons) override {
    if (kind == Kind::Error || kind == Kind::Warning) Complaints << text;
    switch (buttons) {
      case Buttons::Ok:
        return Answer::Ok;
      case Buttons::OkCancel:
        return Answer::Cancel;
      default:
        return Answer::No;
    }
  }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> OpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<QStringList> OpenFiles(const FileRequest&) override { return std::nullopt; }
  std::optional<QString> SaveFile(const FileRequest&) override { return std::nullopt; }
  std::optional<QString> OpenImage(const FileRequest&) override { return std::nullopt; }
  std::optional<QColor> Color(const QColor&) override { return std::nullopt; }
  std::optional<QFont> Font(const QFont&) override { return std::nullopt; }
  int RunModal(QDialog&) override { return QDialog::Rejected; }
};
