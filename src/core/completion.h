#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// Completion of what the user types in a page: element names after "<", the elements still
// open after "</", a start tag's attributes, the known values of an attribute, entity names
// after "&". The entries come from the shipped data (data/completion/html.tsv, converted
// from public HTML data by scripts/update-completion-data).

struct CompletionEntry {
  QString Name;
  QString Description;  // one line
  bool Obsolete = false;
};

struct CompletionAttribute {
  CompletionEntry Entry;  // name in lower case
  QString ValueSet;       // empty when its values are open
  bool Boolean = false;   // written without a value
};

struct CompletionElement {
  CompletionEntry Entry;  // name in lower case
  bool Void = false;
  std::vector<CompletionAttribute> Attributes;  // by name
};

struct CompletionData {
  std::vector<CompletionElement> Elements;                 // by name
  std::vector<CompletionAttribute> GlobalAttributes;       // by name
  QHash<QString, std::vector<CompletionEntry>> ValueSets;  // values in the data's order
  std::vector<CompletionEntry> Entities;  // by name, case kept; description shows the character

  const CompletionElement* Element(QStringView name) const;  // any letter case
};

// Reads the data file's text. Lines it cannot read are skipped; `error` gets a message
// when nothing usable is in it.
CompletionData ParseCompletionData(const QByteArray& text, QString* error = nullptr);

// The data file read once for the whole program (the first call reads it; later calls with
// the same path share it). Null, with a message in `error`, when it cannot be read.
std::shared_ptr<const CompletionData> LoadCompletionData(const QString& path,
                                                         QString* error = nullptr);

struct Completion {
  enum class Kind { None, Element, EndTag, Attribute, Value, Entity };
  Kind What = Kind::None;
  // The typed part the chosen entry replaces: from PrefixStart to the caret.
  qsizetype PrefixStart = 0;
  QString Prefix;
  // Names in the page's letter case (upper-case in a page whose tags are mostly upper-case,
  // as the program writes them); values and entities as the data spells them.
  std::vector<CompletionEntry> Entries;
};

// How far back from the caret the page is read; the caller may pass only this much text
// before the caret (and keep `caret` relative to it) with the same result, except that the
// elements open after "</" are looked for further back when none is open in it.
constexpr qsizetype kCompletionReach = 1 << 16;

// What to offer at `caret` in `page`. Nothing inside a comment, nor in a script or style
// except its end tag after "</". Reads only around the caret, so it stays fast at the end
// of a large page.
Completion CompleteAt(QStringView page, qsizetype caret, const CompletionData& data);
