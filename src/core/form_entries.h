#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The fields of a data-entry form as the form generator keeps them: one entry per field,
// a two-letter kind code and its values separated by "|", and the HTML they make.
namespace FormEntries {

enum class Kind { CheckBox, RadioGroup, DataEntry, ListBox, TextArea, PageText, Hidden };

// The code of each kind, in the order of `Kind`: "CB", "RG", "DE", "LB", "TA", "PT", "HD".
QString Code(Kind kind);
std::optional<Kind> KindOf(const QString& entry);
// Field `n` of an entry (the code is field 0); empty past the last.
QString Field(const QString& entry, int n);
// A list box's items: field 6 onward, up to the first empty one.
QStringList ListItems(const QString& entry);

// Whether `entry` can be built: a known kind, every field it needs, whole numbers where
// numbers belong.
bool IsValid(const QString& entry);

// Whether a typed value can be stored: nothing escapes the bar, and a line break would
// split the entry in a definition file.
bool StorableValue(const QString& value);

struct CheckOptions {
  QString Name;
  QString Value;
  QString Caption;
  bool Checked = false;
};
struct DataEntryOptions {
  QString Name;
  QString Caption;
  int Length = 20;
  bool Password = false;
};
struct ListBoxOptions {
  QString Name;
  QString Caption;
  bool Sorted = false;
  bool Multiple = false;
  int Visible = 0;
  QStringList Items;  // in the order they are written
};
struct TextAreaOptions {
  QString Name;
  QString Caption;
  int Columns = 1;
  int Rows = 1;
};
struct PageTextOptions {
  bool Bold = false;
  bool Italics = false;
  bool Underlined = false;
  bool Preformatted = false;
  int FontSize = 0;
  QString Text;
};

// Entries as the field dialog writes them.
QString CheckBoxEntry(const CheckOptions& o);
QString RadioEntry(const CheckOptions& o);
QString DataEntryEntry(const DataEntryOptions& o);
QString ListBoxEntry(const ListBoxOptions& o);
QString TextAreaEntry(const TextAreaOptions& o);
QString PageTextEntry(const PageTextOptions& o);
QString HiddenEntry(const QString& name, const QString& value);

// The names of the radio groups, one per radio entry in list order.
QStringList RadioGroupNames(const QStringList& entries);

struct FormOptions {
  QString SubmitText = QStringLiteral("Submit Form");
  QString ResetText = QStringLiteral("Reset Form");
  QString MailTo;
  bool UseTable = false;
  bool Preformat = false;
  // Captions become LABEL elements tied to their fields by an ID.
  bool Labels = false;
  // The mail is sent as plain text instead of URL-encoded.
  bool PlainTextMail = false;
};

// The lines of one field; `position` numbers the field in its form, which makes the IDs
// of labelled fields unique. Nothing for an entry that is not valid.
QStringList FieldLines(const QString& entry, const FormOptions& options, int position = 0);
// The lines of a field shown alone: a list box without its table and preformat lines.
QStringList SelectedFieldLines(const QString& entry, const FormOptions& options);
// The whole form; entries that are not valid are left out.
QStringList FormLines(const QStringList& entries, const FormOptions& options);

// The span [Start, End) of the FORM element around `caret` in a page's text.
struct TextSpan {
  int Start = 0;
  int End = 0;
};
std::optional<TextSpan> FormSpanAt(const QString& text, int caret);

// A form as FormLines writes it, read back: its entries and the options it was written
// with. Nothing when any of its lines is not one the generator writes. A list box reads
// back unsorted, in the order its items are written.
struct ParsedForm {
  QStringList Entries;
  FormOptions Options;
};
std::optional<ParsedForm> ParseForm(const QString& formText);

// A form definition file: one entry a line.
struct Definition {
  QStringList Entries;        // the valid entries, in file order
  QList<int> BadLines;        // 1-based numbers of the lines that are no entry
  bool IsDefinition = false;  // at least one valid entry and no binary content
};
Definition ReadDefinition(const QByteArray& bytes);
QByteArray WriteDefinition(const QStringList& entries);

}  // namespace FormEntries
