/*
 * Shows a row of tool buttons, one per special-character slot, each inserting an HTML code kept in
 * the settings, and offers a dialog to change them. Build must run first. It creates the hidden
 * buttons and the menu command. ReassignSpecialCharacters later fills the buttons from the store,
 * and writes the default set first while the Setup flag is unset. A click reads the button's
 * "Code" property and hands it to TagInsertion::InsertText. SpecialCharacters1Click edits every
 * slot in TSpecCharForm, writes them back in one batch, and reassigns the buttons once the dialog
 * is accepted.
 */
#include "tags/special_character_buttons.h"

#include <QMenu>
#include <QToolButton>

#include "platform/command_table.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "tags/custom_buttons.h"
#include "tags/special_characters_form.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"

namespace {
const QString Key = QStringLiteral("SpecialCharacters");
// The stored names of the slots, "Spec1" to "Spec19", short for special character: kept
// as they are, since existing settings use them.
QString SlotName(int n) { return QStringLiteral("Spec%1").arg(n); }
}  // namespace

// The window is the QObject parent, so this object is deleted with it.
SpecialCharacterButtons::SpecialCharacterButtons(TagInsertion& tags, CommandTable& commands,
                                                 Prompts& ask, SettingsStore& store,
                                                 QWidget& window)
    : QObject(&window), Tags(tags), Commands(commands), Ask(ask), Store(store), Window(window) {}

void SpecialCharacterButtons::Build(QWidget* tab) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(11);
  for (int n = 1; n <= SpecialCharacters::Slots; ++n) {
    auto* button = new QToolButton(tab);
    button->setObjectName(QStringLiteral("SpecialChar%1").arg(n));
    button->setFont(font);
    button->setFocusPolicy(Qt::NoFocus);
    // Buttons sit side by side, 25 px square: slot 3 starts at x = 50.
    button->setGeometry(25 * (n - 1), 0, 25, 25);
    // Hidden until ReassignSpecialCharacters finds a character for the slot.
    button->hide();
    // The code is read from the button at click time, so reassigning the buttons needs no new
    // connection.
    connect(button, &QToolButton::clicked, this,
            [this, n] { Tags.InsertText(Buttons[size_t(n - 1)]->property("Code").toString()); });
    Buttons[size_t(n - 1)] = button;
  }
  // Hangs the dialog command on the menu of the ScreenOptions1 command, with this object as the
  // context of its handler.
  AddTagCommand(Commands, *this, Commands.Command(QStringLiteral("ScreenOptions1"))->menu(),
                QStringLiteral("SpecialCharacters1"), QStringLiteral("Special Characters..."),
                [this] { SpecialCharacters1Click(); });
}

SpecialCharacters::Slot SpecialCharacterButtons::ReadSlot(int n, QStringList* wrongTyped) const {
  try {
    // A missing value reads as "|", which ParseSlot turns into a slot; only SettingsTypeError is
    // caught here.
    return SpecialCharacters::ParseSlot(Store.ReadString(Key, SlotName(n), QStringLiteral("|")));
  } catch (const SettingsTypeError&) {
    // A value of the wrong type costs its slot only, which stays empty.
    if (wrongTyped) *wrongTyped << Key + QLatin1Char('\\') + SlotName(n);
    return {};
  }
}

void SpecialCharacterButtons::ReassignSpecialCharacters() {
  QStringList wrongTyped;
  bool setUp = false;
  try {
    setUp = Store.ReadBool(Key, QStringLiteral("Setup"), false);
  } catch (const SettingsTypeError&) {
    // The slots may hold the user's own characters: they are kept, not set up anew.
    wrongTyped << Key + QStringLiteral("\\Setup");
    // The flag is rewritten as a boolean, so the next read of it no longer fails.
    setUp = true;
    Store.WriteBool(Key, QStringLiteral("Setup"), true);
  }
  // The defaults go into the store before the slots are read, so a first start shows them at once.
  if (!setUp) SetupDefaultSpecialCharacters();
  for (int n = 1; n <= SpecialCharacters::Slots; ++n) {
    QToolButton* button = Buttons[size_t(n - 1)];
    const SpecialCharacters::Slot slot = ReadSlot(n, &wrongTyped);
    button->setGeometry(25 * (n - 1), 0, 25, 25);
    // A slot with no character hides its button.
    button->setVisible(!slot.Character.isEmpty());
    // A lone "&" would mark a mnemonic; doubled to "&&" it shows as itself.
    button->setText(QString(slot.Character).replace('&', QStringLiteral("&&")));
    button->setToolTip(PlainHint(slot.Code));
    button->setStatusTip(slot.Code);
    button->setAccessibleName(slot.Code);
    button->setProperty("Code", slot.Code);
  }
  // One warning names every setting left out, e.g. "SpecialCharacters\Setup,
  // SpecialCharacters\Spec4".
  if (!wrongTyped.isEmpty())
    Ask.Warn(QStringLiteral("These settings in %1 hold a value of the wrong type and are "
                            "left out: %2.")
                 .arg(Store.FilePath(), wrongTyped.join(QStringLiteral(", "))));
}

void SpecialCharacterButtons::SetupDefaultSpecialCharacters() {
  {
    SettingsStore::Batch batch(Store);
    int n = 1;
    // The default slots are written in order from Spec1, with the Setup flag in the same batch.
    for (const SpecialCharacters::Slot& slot : SpecialCharacters::DefaultSet())
      Store.WriteString(Key, SlotName(n++), SpecialCharacters::FormatSlot(slot));
    Store.WriteBool(Key, QStringLiteral("Setup"), true);
  }
  // The write error is read once the batch scope has closed.
  if (!Store.WriteError().isEmpty()) Ask.Fail(Store.WriteError());
}

void SpecialCharacterButtons::SpecialCharacters1Click() {
  std::array<SpecialCharacters::Slot, SpecialCharacters::Slots> initial;
  // Read without a list, so a wrong-typed slot opens as empty in the form with no warning.
  for (int n = 1; n <= SpecialCharacters::Slots; ++n) initial[size_t(n - 1)] = ReadSlot(n);
  TSpecCharForm form(initial, Ask, &Window);
  form.Save = [this](const std::array<SpecialCharacters::Slot, SpecialCharacters::Slots>& chosen) {
    {
      SettingsStore::Batch batch(Store);
      for (int n = 1; n <= SpecialCharacters::Slots; ++n)
        Store.WriteString(Key, SlotName(n), SpecialCharacters::FormatSlot(chosen[size_t(n - 1)]));
    }
    // Returning false keeps the form open, so the user can try again or cancel.
    if (!Store.WriteError().isEmpty()) {
      Ask.Fail(Store.WriteError());
      return false;
    }
    return true;
  };
  // Cancel writes nothing and leaves the buttons as they are.
  if (Ask.RunModal(form) == QDialog::Accepted) ReassignSpecialCharacters();
}
