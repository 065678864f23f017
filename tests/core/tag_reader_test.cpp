// The tag reader against a real HTML5 parser: every start tag the parser builds an
// element from is found by the reader at the same place, with the same attributes.
#include <gtest/gtest.h>
#include <gumbo.h>

#include <QStringList>
#include <memory>

#include "core/tag_attributes.h"
#include "qt_printers.h"

namespace {

// "name=value" for each attribute, names lower-cased, values as written.
struct StartTag {
  qsizetype Start = 0;
  qsizetype End = 0;
  QString Name;
  QStringList Attributes;
  bool operator==(const StartTag& o) const {
    return Start == o.Start && End == o.End && Name == o.Name && Attributes == o.Attributes;
  }
};

void PrintTo(const StartTag& tag, std::ostream* out) {
  *out << tag.Start << "-" << tag.End << " " << tag.Name.toStdString() << " ["
       << tag.Attributes.join(QLatin1Char(' ')).toStdString() << "]";
}

QString Piece(const GumboStringPiece& piece) {
  return QString::fromUtf8(piece.data, qsizetype(piece.length));
}

void Collect(const GumboNode* node, const char* buffer, std::vector<StartTag>& tags) {
  if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return;
  const GumboElement& element = node->v.element;
  // Elements the parser implies have no text of their own.
  if (element.original_tag.length > 0 && element.original_tag.data[1] != '/') {
    StartTag tag;
    tag.Start = element.original_tag.data - buffer;
    tag.End = tag.Start + qsizetype(element.original_tag.length);
    tag.Name = QString::fromUtf8(gumbo_normalized_tagname(element.tag));
    if (element.tag == GUMBO_TAG_UNKNOWN) {
      GumboStringPiece name = element.original_tag;
      gumbo_tag_from_original_text(&name);
      tag.Name = Piece(name).toLower();
    }
    for (unsigned i = 0; i < element.attributes.length; ++i) {
      const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
      // A bare attribute's original value is its name: it has none.
      QString value = attribute->value[0] == '\0' &&
                              Piece(attribute->original_value) == Piece(attribute->original_name)
                          ? QString()
                          : Piece(attribute->original_value);
      if (value.size() >= 2 && (value[0] == QLatin1Char('"') || value[0] == QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
      tag.Attributes << QString::fromUtf8(attribute->name) + QLatin1Char('=') + value;
    }
    tags.push_back(tag);
  }
  for (unsigned i = 0; i < element.children.length; ++i)
    Collect(static_cast<const GumboNode*>(element.children.data[i]), buffer, tags);
}

std::vector<StartTag> ParserTags(const QByteArray& page) {
  std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
      gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), size_t(page.size())),
      [](GumboOutput* out) { gumbo_destroy_output(&kGumboDefaultOptions, out); });
  std::vector<StartTag> tags;
  Collect(output->root, page.constData(), tags);
  std::sort(tags.begin(), tags.end(),
            [](const StartTag& a, const StartTag& b) { return a.Start < b.Start; });
  return tags;
}

std::vector<StartTag> ReaderTags(const QString& page) {
  std::vector<StartTag> tags;
  for (std::optional<TagSpan> span = NextTag(page); span; span = NextTag(page, span->End)) {
    if (span->EndTag) continue;
    StartTag tag;
    tag.Start = span->Start;
    tag.End = span->End;
    tag.Name = span->Name.toString().toLower();
    const TagReading reading = ReadTag(page, span->Start);
    for (const TagAttribute& attribute : reading.Attributes) {
      const QString name = attribute.Name.toString().toLower();
      // A browser keeps the first of two attributes of one name.
      if (std::any_of(tag.Attributes.cbegin(), tag.Attributes.cend(),
                      [&](const QString& a) { return a.startsWith(name + QLatin1Char('=')); }))
        continue;
      tag.Attributes << name + QLatin1Char('=') + attribute.Value.toString();
    }
    tags.push_back(tag);
  }
  return tags;
}

TEST(TagReader, FindsEveryStartTagWhereAnHtml5ParserDoes) {
  // Pages in ASCII, so that the parser's byte offsets are the reader's character offsets.
  const char* const pages[] = {
      R"t(<BODY onload="if(a>b)go()" BGCOLOR="#FFFFFF"><P>x</P></BODY>)t",
      "<html><head><TITLE>a <b> c</TITLE></head><body class=\"main\" onload='init()' "
      "text=#000080>",
      "<!-- <body bgcolor=red> --><body id=real><!--> <p>after an empty comment",
      "<head><script>document.write(\"<body bgcolor=red>\"); if (a<b) x();</script>"
      "<STYLE>p > a { color: red }</STYLE></head><body>",
      R"(<head><META name="description" content="a > b"><meta http-equiv=Content-Type )"
      R"(content="text/html; charset=ISO-8859-1"></head>)",
      "<body><img\n  src = \"a.gif\"\r\n  alt=x\n><a href=\"#top\"title='it is'>top</a></body>",
      "<body><textarea><b>not a tag</b></textarea><a href=x/>y</a> a < b and c<d>e</d>",
      "<!DOCTYPE html><?xml-stylesheet href=x?><body><br/><input disabled value=\"\">"
      "<img src=\"a\" />",
      "<body><P ALIGN=center TITLE=\"say &quot;hi&quot;\">x<p title=\"never closed>",
      "<body></ br><a name=one NAME=two>dup</a><xmp><i>raw</i></xmp><i>real</i>",
  };
  for (const char* page : pages)
    EXPECT_EQ(ReaderTags(QString::fromLatin1(page)), ParserTags(QByteArray(page))) << page;
}

TEST(TagReader, FindsTagsBySpanNameAndPlace) {
  const QString page = QStringLiteral(
      "<!-- <body x> --><script>'<body y>'</script><BODY onload=\"a>b\" text=red>t</body>");
  const std::optional<TagSpan> body = FindStartTag(page, u"body");
  ASSERT_TRUE(body);
  EXPECT_EQ(page.mid(body->Start, body->End - body->Start),
            QStringLiteral("<BODY onload=\"a>b\" text=red>"));
  EXPECT_FALSE(FindStartTag(page, u"body", body->Start + 1));
  EXPECT_FALSE(FindStartTag(page, u"b"));  // a name is matched whole

  // The tag around an offset: inside a value counts, the text between tags does not.
  const qsizetype inValue = page.indexOf(QStringLiteral("b\" text"));
  EXPECT_EQ(TagAround(page, inValue)->Start, body->Start);
  EXPECT_FALSE(TagAround(page, page.indexOf(QStringLiteral("t</body"))));
  EXPECT_FALSE(TagAround(page, page.indexOf(QStringLiteral("<body y>")) + 1));  // in a script
  EXPECT_TRUE(TagAround(page, page.indexOf(QStringLiteral("/body")))->EndTag);
}

TEST(TagReader, EditsOnlyTheAttributesItIsGiven) {
  struct Case {
    const char* Tag;
    std::vector<AttributeEdit> Edits;
    const char* Expected;
  };
  const Case cases[] = {
      // Kept in place and as written; the changed value only is rewritten.
      {R"t(<body class="main" text=#000080 onload="init()">)t",
       {{"TEXT", QString("#FF0000")}},
       R"t(<body class="main" text="#FF0000" onload="init()">)t"},
      // Added before the end, after a blank the tag ends with, before an XHTML "/>".
      {"<BODY>",
       {{"TEXT", QString("#FF0000")}, {"LINK", QString("#0000FF")}},
       R"(<BODY TEXT="#FF0000" LINK="#0000FF">)"},
      {"<BODY >", {{"BGCOLOR", QString("#FFFFFF")}}, R"(<BODY BGCOLOR="#FFFFFF" >)"},
      {"<meta name=x />", {{"content", QString("y")}}, R"(<meta name=x content="y" />)"},
      {"<a href=x/>", {{"title", QString("t")}}, R"(<a href=x/ title="t">)"},
      // Taken out with the blanks before them; a bare attribute gets a value.
      {R"(<BODY LEFTMARGIN="0"  BGPROPERTIES=fixed onload='a>b'>)",
       {{"LEFTMARGIN", std::nullopt}, {"BGPROPERTIES", std::nullopt}},
       "<BODY onload='a>b'>"},
      {"<body bgproperties>",
       {{"BGPROPERTIES", QString("FIXED")}, {"TEXT", QString("#000000")}},
       R"(<body bgproperties="FIXED" TEXT="#000000">)"},
      {R"(<META NAME = 'Author' CONTENT="Ann">)",
       {{"name", QString("Bob")}},
       R"(<META NAME = "Bob" CONTENT="Ann">)"},
      {"<body text=red>", {}, "<body text=red>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditTag(QString::fromLatin1(c.Tag), c.Edits), QString::fromLatin1(c.Expected))
        << c.Tag;
}

TEST(TagReader, LineInATagReadsQuotedValuesAndTagsBegunEarlier) {
  struct Case {
    const char* Line;
    const char* Caret;  // the caret stands before the first match of this text
    bool InTag;
  };
  const Case cases[] = {
      {R"(<a title="x > y" href=z>text</a>)", "y\"", true},
      {R"(<a title="x > y" href=z>text</a>)", "href", true},
      {R"(<a title="x > y" href=z>text</a>)", "ext", false},
      {"  alt=\"x\">after", "alt", true},  // the rest of a tag from an earlier line
      {"  alt=\"x\">after", "fter", false},
      {"text <IMG SRC=\"a.gif\"", "a.gif", true},  // a tag going on to the next line
      {"if a < b then", "b then", false},
      {"plain", "lain", false},
  };
  for (const Case& c : cases) {
    const QString line = QString::fromLatin1(c.Line);
    EXPECT_EQ(LineInATag(line, line.indexOf(QString::fromLatin1(c.Caret))), c.InTag)
        << c.Line << " at " << c.Caret;
  }
}

}  // namespace
