/*
 * A modal dialog with one plain-text tab per tag menu file, in FileNames order, filled from the
 * files at construction and written back by Ok. A file that exists but cannot be read is marked,
 * shown read-only and skipped when writing, so Ok leaves it untouched.
 */
#include "tags/user_code_form.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/page_text.h"
#include "core/tag_entries.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"
#include "tags/user_tag_menus.h"

TUserCodeForm::TUserCodeForm(const QString& programDir, Prompts& ask, QWidget* parent)
    : QDialog(parent), ProgramDir(programDir), Ask(ask) {
  setWindowTitle(QStringLiteral("Definable Tags"));
  setObjectName(QStringLiteral("UserCodeForm"));
  auto* column = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  // Tab captions follow FileNames order; each editor is named after its file.
  const char* captions[] = {"Block Tags", "Text Attributes", "Additional Tags"};
  for (size_t i = 0; i < Editors.size(); ++i) {
    Editors[i] = new QPlainTextEdit(Tabs);
    Editors[i]->setObjectName(QString::fromLatin1(UserTagMenus::FileNames[i]));
    Editors[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
    Editors[i]->setAccessibleName(QString::fromLatin1(captions[i]));
    Tabs->addTab(Editors[i], QString::fromLatin1(captions[i]));
  }
  column->addWidget(Tabs);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OkBtn"));
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("CloseBtn"));
  connect(ok, &QPushButton::clicked, this, &TUserCodeForm::OkClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  column->addWidget(buttons);
  resize(420, 320);
  FormShow();
}

QString TUserCodeForm::Path(int index) const {
  return ProgramDir + QString::fromLatin1(UserTagMenus::FileNames[size_t(index)]);
}

// A missing file leaves its editor empty; a readable one is decoded and shown one entry per line.
void TUserCodeForm::FormShow() {
  for (int i = 0; i < 3; ++i) {
    const QString path = Path(i);
    if (!QFileInfo::exists(path)) continue;
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(path, &bytes, &error)) {
      Unreadable[size_t(i)] = true;
      Editors[size_t(i)]->setReadOnly(true);
      Ask.Fail(error + QStringLiteral(" It is left as it is."));
      continue;
    }
    Editors[size_t(i)]->setPlainText(
        TagEntries::SplitLines(DecodePage(bytes).Text).join(QLatin1Char('\n')));
  }
}

// Writes each readable editor, including one whose file was missing at start. The first failed
// write is reported and returns before accept(), so the dialog stays open; the files written
// before it keep their new text.
void TUserCodeForm::OkClick() {
  for (int i = 0; i < 3; ++i) {
    if (Unreadable[size_t(i)]) continue;
    const QStringList lines = TagEntries::SplitLines(Editors[size_t(i)]->toPlainText());
    QString error;
    if (!WriteFileAtomically(Path(i), TagEntries::JoinLines(lines), &error)) {
      Ask.Fail(error);
      return;
    }
  }
  accept();
}
