/*
 * Checks ReadReferences, which reads HTML tags the way a browser tokenizes them. For each
 * reference it returns a kind, a decoded value, the value's offset, the tag name and the tag's
 * offset. Given a PageTargets, it also collects the anchors and map names the page offers.
 * LinePlaces turns offsets into line and column, and DecodeAttributeValue is tested alone.
 */
#include "core/page_references.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

// The label each kind prints as in the expected lists.
const char* KindName(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::Link:
      return "link";
    case ReferenceKind::Resource:
      return "resource";
    case ReferenceKind::Source:
      return "src";
    case ReferenceKind::SourceSet:
      return "srcset";
    case ReferenceKind::Background:
      return "background";
    case ReferenceKind::Data:
      return "data";
    case ReferenceKind::StyleUrl:
      return "css";
    case ReferenceKind::MapUse:
      return "usemap";
  }
  return "?";
}

// "kind value" for each reference, and a check that each offset points at its value as
// written (unless it was decoded from character references or CSS escapes).
QStringList Read(const QString& page) {
  QStringList out;
  for (const PageReference& reference : ReadReferences(page)) {
    out << QString::fromLatin1(KindName(reference.Kind)) + QLatin1Char(' ') + reference.Value;
    // Decoded entities or CSS escapes no longer match the raw text, so the offset check runs only
    // on pages with neither '&' nor '\'.
    if (!page.contains(QLatin1Char('&')) && !page.contains(QLatin1Char('\\'))) {
      EXPECT_EQ(page.mid(reference.Offset, reference.Value.size()), reference.Value)
          << page.toStdString();
    }
    EXPECT_EQ(page[reference.TagAt], QLatin1Char('<'));
  }
  return out;
}

TEST(PageReferences, FindsEveryKindAsABrowserReadsTheTags) {
  // The cases show that base href is not reported, and that a srcset URL runs to whitespace, so
  // the comma in x,y.png stays. CSS url() may hold quotes and spaces, CSS comments are skipped,
  // @import takes a string or url(), and a backslash escapes. Script, textarea and title bodies
  // are raw text closed only by their exact end tag. A "<" before a space or digit starts no tag.
  struct Case {
    const char* page;
    QStringList expected;
  } cases[] = {
      {R"(<LINK REL="stylesheet" HREF="style.css"><link rel=icon href=fav.ico>)",
       {"resource style.css", "resource fav.ico"}},
      {R"(<SCRIPT SRC='app.js'></SCRIPT><img src=a.gif><Img SrC = "b c.gif" >)",
       {"src app.js", "src a.gif", "src b c.gif"}},
      {R"(<a href="x.htm">x</a><AREA HREF=map.htm><base href="/">)",
       {"link x.htm", "link map.htm"}},
      {R"(<body background="back.jpg"><td background=cell.gif>)",
       {"background back.jpg", "background cell.gif"}},
      {R"(<img srcset="a.png 1x, b.png 2x,c.png" src=d.png>)",
       {"srcset a.png", "srcset b.png", "srcset c.png", "src d.png"}},
      {R"(<source srcset="x,y.png 100w, z.png">)", {"srcset x,y.png", "srcset z.png"}},
      {R"(<object data="movie.swf"></object><video poster="p.jpg" src=v.mp4>)",
       {"data movie.swf", "data p.jpg", "src v.mp4"}},
      {"<style>body { background: URL( \"bg.png\" ) } /* url(no.png) */\n"
       "@import 'more.css'; @import url(print.css); .a{b:url(a\\ b.png)}</style>",
       {"css bg.png", "css more.css", "css print.css", "css a b.png"}},
      {R"x(<p style="background-image:url('dot.gif');list-style:url(i.png)">)x",
       {"css dot.gif", "css i.png"}},
      // A ">" inside a quoted value does not end the tag; the first of two names counts.
      {R"(<img alt="a > b" src="p.gif" src="q.gif"><a title='>' href="t.htm">)",
       {"src p.gif", "link t.htm"}},
      // Comments, scripts and the like are not read as tags.
      {"<!-- <img src=\"old.gif\"> --><!--><img src=\"1.gif\"><!---><img src=\"2.gif\">",
       {"src 1.gif", "src 2.gif"}},
      {"<script>document.write('<img src=\"js.gif\">')</script ><img src=after.gif>",
       {"src after.gif"}},
      {"<SCRIPT>if (a</scripts) x='</SCRIPT>';</script><img src=s.gif>", {"src s.gif"}},
      {"<textarea><img src=\"t.gif\"></textarea><title><a href=x></title><img src=ok.gif>",
       {"src ok.gif"}},
      {"<!DOCTYPE html><?xml version=\"1.0\"?></p title=\">\"><img src=e.gif>", {"src e.gif"}},
      // IE loads what its conditional comments hold.
      {"<!--[if IE]><link rel=stylesheet href=ie.css><![endif]--><img src=n.gif>",
       {"resource ie.css", "src n.gif"}},
      // Values are read as a browser reads them: trimmed, references decoded.
      {R"(<a href=" a.htm?x=1&amp;y=2 "><img src="&#97;&#x62;.gif"><a href="&copy;&ampx">)",
       {"link a.htm?x=1&y=2", "src ab.gif", "link &copy;&ampx"}},
      {"<img src><a href=\"\">e</a>", {"src ", "link "}},
      {R"(<IMG SRC=m.gif USEMAP="#nav"><div usemap=#no><input type=image usemap=#i>)",
       {"src m.gif", "usemap #nav", "usemap #i"}},
      // A tag left open at the end of the page still counts.
      {"<img src=\"open.gif", {"src open.gif"}},
      {"a < b, 3<4 <3 <img\nsrc=\"line.gif\"\n>", {"src line.gif"}},
  };
  // Each page is read as UTF-8, and the page text labels a failure.
  for (const Case& c : cases) EXPECT_EQ(Read(QString::fromUtf8(c.page)), c.expected) << c.page;
}

TEST(PageReferences, OffsetsNameWhereEachValueStands) {
  const QString page =
      "<html>\n<p style=\"x:url(&quot;q.gif&quot;)\">\n<style>\n"
      "a{background:url(s.gif)}</style><img srcset=\"m.gif 1x, n.gif 2x\">";
  const std::vector<PageReference> found = ReadReferences(page);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].Value, "q.gif");
  // The offset points into the raw page, just past the decoded &quot;, not into the decoded value.
  EXPECT_EQ(page.mid(found[0].Offset, 5), "q.gif") << "inside the decoded quotes";
  EXPECT_EQ(found[0].Tag, "p");
  EXPECT_EQ(found[0].TagAt, page.indexOf("<p"));
  EXPECT_EQ(found[1].Offset, page.indexOf("s.gif"));
  // References from a style element take that element's tag and position.
  EXPECT_EQ(found[1].TagAt, page.indexOf("<style>"));
  EXPECT_EQ(found[1].Tag, "style");
  EXPECT_EQ(found[2].Offset, page.indexOf("m.gif"));
  // Each srcset candidate has its own offset.
  EXPECT_EQ(found[3].Offset, page.indexOf("n.gif"));
}

TEST(PageReferences, CollectsTheAnchorsAndMapsAPageOffers) {
  PageTargets targets;
  ReadReferences(QStringLiteral("<A NAME=\"Top\"></A><h2 id=intro>x</h2><p name=para>"
                                "<map name=\"nav\"><area href=a.htm></map><MAP ID=m2>"
                                "<a name=\"caf&eacute;\" id=\"x&amp;y\">"
                                "<!-- <a name=hidden> --><a name=\"\">"),
                 &targets);
  // IDs come from any element and NAME only from A. The p and map names are left out, as is the
  // name inside the comment. &amp; is decoded but &eacute; stays as written.
  EXPECT_EQ(targets.Anchors, (QSet<QString>{"Top", "intro", "m2", "caf&eacute;", "x&y"}))
      << "ID of any element and NAME of A only, as written";
  // A map counts by NAME or by ID.
  EXPECT_EQ(targets.Maps, (QSet<QString>{"nav", "m2"}));
}

TEST(PageReferences, PlacesCountLinesAsTheEditorDoes) {
  const QString text = "ab\r\ncd\ref\ngh";
  LinePlaces places(text);
  EXPECT_EQ(places.At(1), std::make_pair(1, 1));
  EXPECT_EQ(places.At(text.indexOf('d')), std::make_pair(2, 1));
  EXPECT_EQ(places.At(text.indexOf('e')), std::make_pair(3, 0));
  EXPECT_EQ(places.At(text.indexOf('h')), std::make_pair(4, 1));
}

TEST(PageReferences, DecodesCharacterReferencesInValues) {
  struct Case {
    const char* raw;
    const char* decoded;
  } cases[] = {
      {"a&amp;b", "a&b"},
      {"&lt;&gt;&quot;&apos;", "<>\"'"},
      {"&#65;&#x42;&#X43;", "ABC"},
      {"&amp", "&"},
      {"&ampx", "&ampx"},
      {"&amp=1", "&amp=1"},
      {"&#0;&#xD800;", "&#0;&#xD800;"},
      {"&unknown;", "&unknown;"},
      {"&#128512;", "😀"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeAttributeValue(QString::fromUtf8(c.raw)), QString::fromUtf8(c.decoded))
        << c.raw;
}

}  // namespace
