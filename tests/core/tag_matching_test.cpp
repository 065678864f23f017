#include "core/tag_matching.h"

#include <gtest/gtest.h>
#include <gumbo.h>

#include <QFile>
#include <memory>

#include "qt_printers.h"

namespace {

using Kind = TagMatch::Kind;

QString Text(const QString& page, qsizetype start, qsizetype end) {
  return page.mid(start, end - start);
}

TEST(TagMatching, PairsTheTagAtTheCaret) {
  const struct {
    const char* Page;  // "|" marks the caret
    std::optional<Kind> What;
    const char* Partner;  // the partner's text and what follows it, to tell equal ones apart
    const char* Element;  // the whole element
  } cases[] = {
      // Nested elements of one name, both directions.
      {"<d|iv><div>in</div></div>!", Kind::Paired, "</div>!", "<div><div>in</div></div>"},
      {"<div><div>in</div></d|iv>!", Kind::Paired, "<div><div>", "<div><div>in</div></div>"},
      {"<div><d|iv>in</div></div>", Kind::Paired, "</div></div>", "<div>in</div>"},
      // Letter case mixed as pages write it.
      {"<TABLE><tr><TD>a</td></TR></t|able>", Kind::Paired, "<TABLE>",
       "<TABLE><tr><TD>a</td></TR></table>"},
      {"<TABLE><T|R><TD>a</td></tr></TABLE>", Kind::Paired, "</tr>", "<TR><TD>a</td></tr>"},
      // Void elements and self-closing tags have no partner.
      {"<p>a<B|R>b</p>", Kind::Void, nullptr, "<BR>"},
      {"<p><im|g src=\"x.gif\"/></p>", Kind::Void, nullptr, "<img src=\"x.gif\"/>"},
      {"<p><a na|me=\"top\" />text</a></p>", Kind::Void, nullptr, "<a name=\"top\" />"},
      // End tags that may be left out end where the next one begins.
      {"<ul><l|i>one<li>two</ul>", Kind::ImpliedEnd, nullptr, "<li>one"},
      {"<ul><li>one<l|i>two</ul>", Kind::ImpliedEnd, nullptr, "<li>two"},
      {"<table><tr><t|d>a<td>b</table>", Kind::ImpliedEnd, nullptr, "<td>a"},
      {"<body><p|>text", Kind::ImpliedEnd, nullptr, "<p>text"},
      {"<ul><li>one</li><l|i>two</li></ul>", Kind::Paired, "</li></ul>", "<li>two</li>"},
      // Unmatched: a start tag its parent's end closes, an end tag closing nothing open.
      {"<div><sp|an>text</div>", Kind::Unmatched, nullptr, "<span>"},
      {"<p>a</b|></p>", Kind::Unmatched, nullptr, "</b>"},
      {"<div>never clo|sed", std::nullopt, nullptr, nullptr},
      {"<d|iv>never closed", Kind::Unmatched, nullptr, "<div>"},
      // Comments, scripts and styles hold no tags.
      {"<!-- <d|iv> --><div></div>", std::nullopt, nullptr, nullptr},
      {"<d|iv><!-- </div> --></div>!", Kind::Paired, "</div>!", "<div><!-- </div> --></div>"},
      {"<script>var s = \"<d|iv>\";</script>", std::nullopt, nullptr, nullptr},
      {"<d|iv><script>x = \"</div>\";</script></div>!", Kind::Paired, "</div>!",
       "<div><script>x = \"</div>\";</script></div>"},
      {"<SCR|IPT>if (a<b) c();</script>", Kind::Paired, "</script>",
       "<SCRIPT>if (a<b) c();</script>"},
      {"<style>p>a { color: red }</sty|le>", Kind::Paired, "<style>",
       "<style>p>a { color: red }</style>"},
      // Outside any tag.
      {"<p>te|xt</p>", std::nullopt, nullptr, nullptr},
      {"|<p>text</p>", std::nullopt, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    QString page = QString::fromUtf8(c.Page);
    const qsizetype caret = page.indexOf(QLatin1Char('|'));
    page.remove(caret, 1);
    const std::optional<TagMatch> match = MatchTagAt(page, caret);
    ASSERT_EQ(match.has_value(), c.What.has_value()) << c.Page;
    if (!match) continue;
    EXPECT_EQ(int(match->What), int(*c.What)) << c.Page;
    EXPECT_EQ(match->Partner.has_value(), c.Partner != nullptr) << c.Page;
    if (match->Partner && c.Partner) {
      const QString partner = QString::fromUtf8(c.Partner);
      EXPECT_EQ(page.mid(match->Partner->Start, partner.size()), partner) << c.Page;
      EXPECT_EQ(page.mid(match->Partner->Start).indexOf(QLatin1Char('>')) + 1,
                match->Partner->End - match->Partner->Start)
          << c.Page;
    }
    EXPECT_EQ(Text(page, match->ElementStart, match->ElementEnd), QString::fromUtf8(c.Element))
        << c.Page;
  }
}

TEST(TagMatching, FindsAPartnerBeyondTheLookBack) {
  const QString filler = QStringLiteral("<p>a <b>paragraph</b> of text</p>\n").repeated(8000);
  const QString page = "<body><div id=outer>" + filler + "</div></body>";
  const std::optional<TagMatch> end = MatchTagAt(page, page.indexOf("</div>") + 2);
  ASSERT_TRUE(end && end->Partner);
  EXPECT_EQ(end->Partner->Start, page.indexOf("<div"));
  const std::optional<TagMatch> start = MatchTagAt(page, page.indexOf("<div") + 2);
  ASSERT_TRUE(start && start->Partner);
  EXPECT_EQ(start->Partner->Start, page.indexOf("</div>"));
}

struct ParsedPair {
  qsizetype Start, EndTag;
  QString Name;
};

void CollectPairs(const GumboNode* node, const char* buffer, std::vector<ParsedPair>& pairs) {
  if (node->type != GUMBO_NODE_ELEMENT) return;
  const GumboElement& e = node->v.element;
  if (e.original_tag.length > 0 && e.original_end_tag.length > 0)
    pairs.push_back({e.original_tag.data - buffer, e.original_end_tag.data - buffer,
                     QString::fromUtf8(gumbo_normalized_tagname(e.tag))});
  for (unsigned i = 0; i < e.children.length; ++i)
    CollectPairs(static_cast<const GumboNode*>(e.children.data[i]), buffer, pairs);
}

// Real pages nobody here wrote, and ours with upper, lower and mixed case: every element
// an HTML5 parser closes with its own end tag is paired the same way from either tag.
TEST(TagMatching, PairsAsAnHtml5ParserOnRealPages) {
  const char* const paths[] = {
      "/usr/share/doc/libexpat1-dev/expat.html/reference.html",
      "/usr/share/doc/libxslt1-dev/html/intro.html",
      QUORVANE_TESTS_DIR "/property/pages/mixed_case.htm",
  };
  for (const char* path : paths) {
    QFile file(QString::fromUtf8(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path << " is missing";
    const QByteArray bytes = file.readAll();
    // Byte offsets are character offsets when each byte is read as one character.
    const QString page = QString::fromLatin1(bytes);
    std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
        gumbo_parse_with_options(&kGumboDefaultOptions, bytes.constData(), size_t(bytes.size())),
        [](GumboOutput* out) { gumbo_destroy_output(&kGumboDefaultOptions, out); });
    std::vector<ParsedPair> pairs;
    CollectPairs(output->root, bytes.constData(), pairs);
    ASSERT_GT(pairs.size(), 10u) << path;
    int checked = 0;
    for (const ParsedPair& pair : pairs) {
      if (page.mid(pair.EndTag + 2, pair.Name.size()).compare(pair.Name, Qt::CaseInsensitive))
        continue;  // closed by another tag's end
      const std::optional<TagMatch> start = MatchTagAt(page, pair.Start + 1);
      const std::optional<TagMatch> end = MatchTagAt(page, pair.EndTag + 1);
      ASSERT_TRUE(start && start->Partner)
          << path << " " << Text(page, pair.Start, pair.Start + 40).toStdString();
      EXPECT_EQ(start->Partner->Start, pair.EndTag) << path << " at " << pair.Start;
      ASSERT_TRUE(end && end->Partner) << path << " " << pair.EndTag;
      EXPECT_EQ(end->Partner->Start, pair.Start) << path << " at " << pair.EndTag;
      ++checked;
    }
    EXPECT_GT(checked, 10) << path;
  }
}

}  // namespace
