/*
 * Keeps the program's settings in a text file laid out like a REGEDIT4 registry export. Parse
 * turns the bytes into sections, each a key path with its values, and Serialize writes them back
 * with CRLF line ends. A file-local Scanner walks the decoded text for Parse and tracks the line
 * number used in error messages. The Read and Write methods name a value by a key below one fixed
 * root path and a value name, both matched regardless of letter case. Writes go through Store,
 * which counts only real changes in Changes. Reads go through FindTyped, which throws
 * SettingsTypeError when the stored type is not the one asked for.
 */
#include "core/registry_file.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/page_text.h"

namespace {

// Every key given to Find and Store is placed below this path. Sections with any other path are
// still parsed and written back, but no Read method can reach them.
const QString RootPath = QStringLiteral("HKEY_CURRENT_USER\\Software\\Halvorend\\Quorvane");

QString KeyPath(const QString& key) { return RootPath + QLatin1Char('\\') + key; }

// Key paths and value names match regardless of letter case, so "Width" and "WIDTH" name one
// value.
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Backslashes are doubled before quotes are escaped. The other order would double the backslash
// just added before each quote. For example, a"b\c becomes "a\"b\\c". These are the only two
// escapes ReadQuoted undoes, so a quoted text written here reads back unchanged.
QString Quote(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Walks the text a line at a time; only quoted texts may run over a line end, so that
// every string the program stores comes back exactly.
class Scanner {
 public:
  explicit Scanner(const QString& text) : Text(text) {}

  int Line() const { return LineNumber; }
  bool AtEnd() const { return Pos >= Text.size(); }
  QChar Peek() const { return AtEnd() ? QChar() : Text[Pos]; }
  void Advance() { ++Pos; }

  void SkipBlanks() {
    while (!AtEnd() && (Text[Pos] == QLatin1Char(' ') || Text[Pos] == QLatin1Char('\t'))) ++Pos;
  }
  // A CR counts as a line end only when an LF follows it; a lone CR is ordinary text.
  bool AtLineEnd() const {
    return AtEnd() || Text[Pos] == QLatin1Char('\n') ||
           (Text[Pos] == QLatin1Char('\r') && Pos + 1 < Text.size() &&
            Text[Pos + 1] == QLatin1Char('\n'));
  }
  // Must be called at a line end. It steps over CRLF or LF and counts a line. At the end of the
  // text it does nothing, so the line number is not raised past the last line.
  void EndLine() {
    if (!AtEnd() && Text[Pos] == QLatin1Char('\r')) ++Pos;
    if (!AtEnd()) {
      ++Pos;
      ++LineNumber;
    }
  }
  // Leaves Pos on the line end, not past it. The caller moves on with EndLine.
  QString RestOfLine() {
    const qsizetype start = Pos;
    while (!AtLineEnd()) ++Pos;
    return Text.mid(start, Pos - start);
  }

  // At an opening quote. Only \\ and \" are escapes; any other backslash is taken as
  // written, as hand-edited paths like "C:\Pages" often have them unescaped.
  bool ReadQuoted(QString* out) {
    // Clears out first, so on failure out holds only what this string had read.
    out->clear();
    // The precondition is that Pos is on the opening quote; this steps over it.
    ++Pos;
    while (!AtEnd()) {
      const QChar c = Text[Pos++];
      if (c == QLatin1Char('"')) return true;
      // A line break inside a quoted text still advances the count, so later lines are reported
      // with their true numbers.
      if (c == QLatin1Char('\n')) ++LineNumber;
      if (c == QLatin1Char('\\') && !AtEnd() &&
          (Text[Pos] == QLatin1Char('\\') || Text[Pos] == QLatin1Char('"'))) {
        out->append(Text[Pos++]);
        continue;
      }
      out->append(c);
    }
    // Reached when the text ends before a closing quote.
    return false;
  }

 private:
  // Only a reference is kept, so the scanned string must outlive the Scanner. In Parse, `text` is
  // declared before `in`.
  const QString& Text;
  qsizetype Pos = 0;
  // Lines are counted from 1.
  int LineNumber = 1;
};

}  // namespace

bool RegistryFile::Value::operator==(const Value& other) const {
  if (Name != other.Name || Type != other.Type) return false;
  return Type == Kind::Dword ? Dword == other.Dword : Text == other.Text;
}

std::optional<RegistryFile> RegistryFile::Parse(const QByteArray& bytes, QString* error) {
  // Files written by older tools may be in the Windows code page rather than UTF-8.
  const QString text = DecodePage(bytes).Text;
  Scanner in(text);
  RegistryFile file;
  bool seenHeader = false;
  // Set at the start of each line, so an error inside a quoted value that runs over several lines
  // names the line where the value began.
  int line = 0;
  auto fail = [&](const QString& why) -> std::optional<RegistryFile> {
    if (error) *error = QStringLiteral("line %1: %2").arg(line).arg(why);
    return std::nullopt;
  };
  // Matches "hex:" or "hex(n):" with hex digits for n, in any letter case.
  static const QRegularExpression rawData(QStringLiteral("^hex(\\([0-9a-f]+\\))?:"),
                                          QRegularExpression::CaseInsensitiveOption);
  // From one to eight digits, so the value fits 32 bits. Both "dword:" with no digits and nine
  // digits fail.
  static const QRegularExpression hexDigits(QStringLiteral("^[0-9a-fA-F]{1,8}$"));

  while (!in.AtEnd()) {
    line = in.Line();
    in.SkipBlanks();
    // Blank lines are skipped anywhere, even before the header.
    if (in.AtLineEnd()) {
      in.EndLine();
      continue;
    }
    const QChar first = in.Peek();
    // The first line that is not blank must be the header; a comment before it fails too.
    if (!seenHeader) {
      if (in.RestOfLine().trimmed() != QLatin1String("REGEDIT4"))
        return fail(QStringLiteral("the file does not begin with REGEDIT4"));
      seenHeader = true;
    } else if (first == QLatin1Char(';')) {
      in.RestOfLine();
    } else if (first == QLatin1Char('[')) {
      const QString header = in.RestOfLine().trimmed();
      // Only the closing bracket needs checking, because the line began with '['. The size check
      // turns away "[]". For example, "[A\B]" gives the path A\B.
      if (!header.endsWith(QLatin1Char(']')) || header.size() < 3)
        return fail(QStringLiteral("a key name is not closed with ']'"));
      // A repeated header adds a second section with the same path rather than merging into the
      // first.
      file.Sections.push_back({header.mid(1, header.size() - 2), {}});
    } else if (first == QLatin1Char('"') || first == QLatin1Char('@')) {
      if (file.Sections.empty()) return fail(QStringLiteral("a value comes before any key"));
      Value value;
      // '@' is the default value, kept as an empty name. Serialize writes any empty name back as
      // '@', so a quoted "" name also returns as '@'.
      if (first == QLatin1Char('@'))
        in.Advance();
      else if (!in.ReadQuoted(&value.Name))
        return fail(QStringLiteral("a value name is not closed with '\"'"));
      in.SkipBlanks();
      if (in.Peek() != QLatin1Char('='))
        return fail(QStringLiteral("a value name is not followed by '='"));
      in.Advance();
      in.SkipBlanks();
      if (in.Peek() == QLatin1Char('"')) {
        if (!in.ReadQuoted(&value.Text))
          return fail(QStringLiteral("the text of '%1' is not closed with '\"'").arg(value.Name));
        in.SkipBlanks();
        // Anything after the closing quote fails, a comment included.
        if (!in.AtLineEnd())
          return fail(QStringLiteral("unexpected text after the value '%1'").arg(value.Name));
      } else {
        const QString data = in.RestOfLine().trimmed();
        if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
          const QString digits = data.mid(6);
          if (!hexDigits.match(digits).hasMatch())
            return fail(QStringLiteral("'%1' is not a valid dword").arg(value.Name));
          // Cannot fail after the pattern check. For example, "dword:ff" gives 255; "ffffffff" is
          // kept unsigned and reads as -1 through ReadInteger.
          value.Dword = digits.toUInt(nullptr, 16);
          value.Type = Value::Kind::Dword;
        } else if (rawData.match(data).hasMatch()) {
          // Binary data is kept as written, continuation lines included.
          value.Type = Value::Kind::Raw;
          value.Text = data;
          // Each line ending in a backslash pulls in the next line, trimmed. The lines are joined
          // with '\n', which Serialize turns back into CRLF.
          while (value.Text.endsWith(QLatin1Char('\\'))) {
            // A continuation cut off by the end of the file continues into an empty
            // line, as it does when the file is written back and read again.
            if (in.AtEnd()) {
              value.Text += QLatin1Char('\n');
              break;
            }
            in.EndLine();
            value.Text += QLatin1Char('\n') + in.RestOfLine().trimmed();
          }
        } else {
          return fail(QStringLiteral("the value '%1' has an unknown type").arg(value.Name));
        }
      }
      // Duplicate names are kept in order, and Find returns the first of them.
      file.Sections.back().Values.push_back(value);
    } else {
      return fail(QStringLiteral("the line is neither a key, a value nor a comment"));
    }
    // Steps past the line end. For a quoted value, the AtLineEnd check above has already left Pos
    // there.
    in.EndLine();
  }
  return file;
}

// Always writes UTF-8, even when the file read was in the code page. An empty line follows the
// header and each section.
QByteArray RegistryFile::Serialize() const {
  static const QString crlf = QStringLiteral("\r\n");
  QString out = QStringLiteral("REGEDIT4") + crlf + crlf;
  for (const Section& section : Sections) {
    // The path is written as stored, without escapes, just as Parse reads it.
    out += QLatin1Char('[') + section.Path + QLatin1Char(']') + crlf;
    for (const Value& value : section.Values) {
      out += value.Name.isEmpty() ? QStringLiteral("@") : Quote(value.Name);
      out += QLatin1Char('=');
      switch (value.Type) {
        case Value::Kind::String:
          out += Quote(value.Text);
          break;
        case Value::Kind::Dword:
          // Eight zero-padded lower-case digits: 255 is written dword:000000ff.
          out += QStringLiteral("dword:%1").arg(value.Dword, 8, 16, QLatin1Char('0'));
          break;
        case Value::Kind::Raw:
          // Raw data goes out as it was read, unquoted, with its continuation breaks as CRLF.
          out += QString(value.Text).replace(QLatin1Char('\n'), crlf);
          break;
      }
      out += crlf;
    }
    out += crlf;
  }
  return out.toUtf8();
}

// Looks through every section with the path, in order, so a value found only in a repeated section
// is still found. The first match wins.
const RegistryFile::Value* RegistryFile::Find(const QString& key, const QString& name) const {
  const QString path = KeyPath(key);
  for (const Section& section : Sections) {
    if (!SameName(section.Path, path)) continue;
    for (const Value& value : section.Values)
      if (SameName(value.Name, name)) return &value;
  }
  return nullptr;
}

const RegistryFile::Value* RegistryFile::FindTyped(const QString& key, const QString& name,
                                                   Value::Kind type) const {
  const Value* value = Find(key, name);
  // A missing value is not an error: it gives nullptr, and the Read methods return their default.
  if (value && value->Type != type)
    throw SettingsTypeError(QStringLiteral("Invalid data type for '%1'").arg(name).toStdString());
  return value;
}

void RegistryFile::Store(const QString& key, const QString& name, const Value& value) {
  const QString path = KeyPath(key);
  auto section = std::find_if(Sections.begin(), Sections.end(),
                              [&](const Section& s) { return SameName(s.Path, path); });
  // A key not yet present gets a new section at the end of the file.
  if (section == Sections.end()) section = Sections.insert(Sections.end(), {path, {}});
  auto existing = std::find_if(section->Values.begin(), section->Values.end(),
                               [&](const Value& v) { return SameName(v.Name, name); });
  if (existing == section->Values.end()) {
    section->Values.push_back(value);
  } else {
    // The stored spelling of the name is kept, so writing "WIDTH" over "Width" does not change the
    // file's text.
    Value replacement = value;
    replacement.Name = existing->Name;
    // An identical value returns before Changes is raised. Writing 5 twice counts one change.
    if (*existing == replacement) return;
    *existing = replacement;
  }
  ++Changes;
}

QString RegistryFile::ReadString(const QString& key, const QString& name, const QString& def) {
  const Value* value = FindTyped(key, name, Value::Kind::String);
  return value ? value->Text : def;
}

int RegistryFile::ReadInteger(const QString& key, const QString& name, int def) {
  const Value* value = FindTyped(key, name, Value::Kind::Dword);
  // The unsigned 32 bits are cast back, so a negative number written by WriteInteger reads back as
  // the same number.
  return value ? static_cast<int>(value->Dword) : def;
}

bool RegistryFile::ReadBool(const QString& key, const QString& name, bool def) {
  const Value* value = FindTyped(key, name, Value::Kind::Dword);
  // Any non-zero dword is true, not only 1.
  return value ? value->Dword != 0 : def;
}

void RegistryFile::WriteString(const QString& key, const QString& name, const QString& value) {
  Value stored;
  stored.Name = name;
  stored.Text = value;
  Store(key, name, stored);
}

void RegistryFile::WriteInteger(const QString& key, const QString& name, int value) {
  Value stored;
  stored.Name = name;
  stored.Type = Value::Kind::Dword;
  // A negative number is stored as its 32-bit two's complement: -1 becomes ffffffff.
  stored.Dword = static_cast<quint32>(value);
  Store(key, name, stored);
}

void RegistryFile::WriteBool(const QString& key, const QString& name, bool value) {
  WriteInteger(key, name, value ? 1 : 0);
}
