/*
 * Checks that a page's bytes are read as UTF-8, UTF-8 with a byte-order mark or Windows-1252,
 * turned into text, and written back unchanged when the same encoding is used. The main rule is
 * that EncodePage applied to DecodePage's text and encoding returns the original bytes. This is
 * checked for chosen cases, for every single byte, and for random, mostly valid UTF-8. Other tests
 * cover what characters an encoding lacks become, how a declaration chooses the encoding for an
 * all-ASCII page through DetectEditedPageEncoding, and line-end conversion.
 */
#include "core/page_text.h"

#include <gtest/gtest.h>

#include <random>

#include "qt_printers.h"

namespace {

// One input page and the encoding that both DecodePage and DetectPageEncoding must report for it.
struct RoundTripCase {
  const char* Name;
  QByteArray Bytes;
  PageEncoding Expected;
};

// gtest calls this to print a parameter, so a failing case is shown by its name rather than its
// raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.Name; }

class PageTextRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Detection is checked through both entry points, and then the text is written back with the
// detected encoding. Bytes that are not valid UTF-8 must also survive this round trip.
TEST_P(PageTextRoundTrip, DetectsEncodingAndGivesTheSameBytesBack) {
  const RoundTripCase& c = GetParam();
  const DecodedPage page = DecodePage(c.Bytes);
  EXPECT_EQ(page.Encoding, c.Expected);
  EXPECT_EQ(DetectPageEncoding(c.Bytes), c.Expected);
  EXPECT_EQ(EncodePage(page.Text, page.Encoding), c.Bytes);
}

// Takes an explicit length so embedded NUL bytes are kept; the const char* constructor of
// QByteArray stops at the first NUL.
QByteArray Bytes(const char* s, int n) { return QByteArray(s, n); }

// Empty and pure ASCII pages count as UTF-8. Any invalid sequence makes the whole page
// Windows-1252, even after a byte-order mark or after valid UTF-8. Invalid sequences include
// overlong forms, surrogates, code points above U+10FFFF, F5 leads, and truncated or lone trail
// bytes. Bytes that Windows-1252 leaves undefined must still come back, and so must a reference
// already written in the page next to a 0x80 byte.
INSTANTIATE_TEST_SUITE_P(
    PageText, PageTextRoundTrip,
    ::testing::Values(
        RoundTripCase{"empty", QByteArray(), PageEncoding::Utf8},
        RoundTripCase{"ascii", "<p>Hello</p>\n", PageEncoding::Utf8},
        RoundTripCase{"utf8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", PageEncoding::Utf8},
        RoundTripCase{"utf8 bom", "\xEF\xBB\xBF<p>\xC3\xA9</p>", PageEncoding::Utf8Bom},
        RoundTripCase{"bom only", "\xEF\xBB\xBF", PageEncoding::Utf8Bom},
        RoundTripCase{"two boms", "\xEF\xBB\xBF\xEF\xBB\xBFx", PageEncoding::Utf8Bom},
        RoundTripCase{"nul bytes", Bytes("a\0b\0", 4), PageEncoding::Utf8},
        RoundTripCase{"latin page", "caf\xE9 \x80 \x85\x91\x92\x93\x94\x96\x97\x99\x9F",
                      PageEncoding::Windows1252},
        RoundTripCase{"undefined bytes", "\x81\x8D\x8F\x90\x9D", PageEncoding::Windows1252},
        RoundTripCase{"bom then invalid", "\xEF\xBB\xBF\xFF", PageEncoding::Windows1252},
        RoundTripCase{"overlong slash", "a\xC0\xAF", PageEncoding::Windows1252},
        RoundTripCase{"overlong three bytes", "\xE0\x80\xAF", PageEncoding::Windows1252},
        RoundTripCase{"overlong four bytes", "\xF0\x80\x80\xAF", PageEncoding::Windows1252},
        RoundTripCase{"surrogate", "\xED\xA0\x80", PageEncoding::Windows1252},
        RoundTripCase{"above max", "\xF4\x90\x80\x80", PageEncoding::Windows1252},
        RoundTripCase{"F5 lead", "\xF5\x80\x80\x80", PageEncoding::Windows1252},
        RoundTripCase{"truncated at end", "abc\xE2\x82", PageEncoding::Windows1252},
        RoundTripCase{"lone trail byte", "abcdefghij\xA9klmnop", PageEncoding::Windows1252},
        RoundTripCase{"bad trail", "\xC3\x28", PageEncoding::Windows1252},
        RoundTripCase{"utf8 with stray latin byte", "\xC3\xA9 and \xE9", PageEncoding::Windows1252},
        RoundTripCase{"literal reference", "&#8364;\x80", PageEncoding::Windows1252},
        RoundTripCase{"mixed line ends", "a\r\nb\rc\nd\n\r", PageEncoding::Utf8},
        RoundTripCase{"latin mixed line ends", "\xE9\r\n\xE9\r\xE9\n", PageEncoding::Windows1252}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) {
      // gtest parameter names may hold only letters, digits and underscores, so every other
      // character becomes '_'. For example, "utf8 bom" becomes "utf8_bom".
      std::string name = info.param.Name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(PageText, EveryByteAndRandomBytesRoundTrip) {
  QByteArray all;
  // Each of the 256 byte values is tried alone, and then all of them in order as one page.
  for (int b = 0; b < 256; ++b) {
    const QByteArray one(1, static_cast<char>(b));
    const DecodedPage page = DecodePage(one);
    EXPECT_EQ(EncodePage(page.Text, page.Encoding), one) << "byte " << b;
    all.append(one);
  }
  DecodedPage page = DecodePage(all);
  EXPECT_EQ(EncodePage(page.Text, page.Encoding), all);

  // Mostly valid UTF-8 with the odd bad byte, to reach the decoder's edge paths.
  std::mt19937 random(20240611);
  // Sequences of one, two, three and four UTF-8 bytes, plus a CRLF line end.
  const QByteArray pieces[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\r\n"};
  for (int round = 0; round < 500; ++round) {
    QByteArray bytes;
    // Each round joins 0 to 39 pieces, so empty pages also come up.
    const int length = random() % 40;
    for (int i = 0; i < length; ++i) {
      // About one element in eight is an arbitrary byte from 0 to 255. Such a byte may or may not
      // break UTF-8 validity, so both detection outcomes are exercised.
      if (random() % 8 == 0)
        bytes.append(static_cast<char>(random() % 256));
      else
        bytes.append(pieces[random() % 5]);
    }
    page = DecodePage(bytes);
    // ASSERT stops at the first failing round, and the hex dump gives the exact bytes to reproduce
    // it.
    ASSERT_EQ(EncodePage(page.Text, page.Encoding), bytes) << bytes.toHex().constData();
  }
}

TEST(PageText, DecodesWindows1252Characters) {
  // In Windows-1252, 0x80 is the euro sign, 0x99 is the trade mark sign and 0x9F is Y with
  // diaeresis. The undefined byte 0x81 becomes U+0081, so it can be written back as the same byte.
  const DecodedPage page = DecodePage("\xE9\x80\x99\x9F\x81");
  EXPECT_EQ(page.Encoding, PageEncoding::Windows1252);
  EXPECT_EQ(page.Text, QString::fromUtf8("é€™Ÿ\u0081"));
}

TEST(PageText, BomIsNotPartOfTheText) {
  const DecodedPage page = DecodePage("\xEF\xBB\xBFhi");
  EXPECT_EQ(page.Text, QStringLiteral("hi"));
}

// Characters the code page lacks become decimal references. U+0080 gives "&#128;" because byte
// 0x80 already stands for the euro sign. The emoji U+1F600 gives one reference for the whole code
// point, 128512, not two for its surrogates.
TEST(PageText, UnrepresentableCharacterBecomesNumericReference) {
  EXPECT_EQ(EncodePage(QString::fromUtf8("é€ \u0080 \u4E2D \U0001F600"), PageEncoding::Windows1252),
            QByteArray("\xE9\x80 &#128; &#20013; &#128512;"));
  // Both UTF-8 forms hold everything.
  const QString text = QString::fromUtf8("\u4E2D");
  EXPECT_EQ(EncodePage(text, PageEncoding::Utf8), QByteArray("\xE4\xB8\xAD"));
  EXPECT_EQ(EncodePage(text, PageEncoding::Utf8Bom), QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD"));
}

// A page all in ASCII reads the same in every encoding: what it declares decides how the
// characters typed into it are written. Its bytes decide when they can.
TEST(PageText, DeclarationDecidesForAnAsciiPage) {
  // Each page here is pure ASCII, so only its declaration decides. The declaration can come from
  // meta charset (in any case, with any quotes, spaces trimmed), an http-equiv Content-Type, or an
  // XML declaration, and a later meta overrides the XML one. latin1, ISO-8859-1 and us-ascii give
  // Windows-1252, and utf-16 gives UTF-8. Text, other meta names, comments, scripts, attribute
  // values, anything after body and "metal" are ignored. An empty charset passes on to the next
  // meta.
  const struct {
    const char* Page;
    PageEncoding Expected;
  } cases[] = {
      {"<html><head><meta charset=ISO-8859-1></head>", PageEncoding::Windows1252},
      {"<META CHARSET=\"iso-8859-1\">", PageEncoding::Windows1252},
      {"<meta charset='latin1'>", PageEncoding::Windows1252},
      {"<meta charset=\" Windows-1252 \">", PageEncoding::Windows1252},
      {"<meta charset=us-ascii>", PageEncoding::Windows1252},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">",
       PageEncoding::Windows1252},
      {"<META HTTP-EQUIV=content-type CONTENT=\"text/html;charset='latin1'\">",
       PageEncoding::Windows1252},
      {"<meta http-equiv=Content-Type content=text/html; charset=iso-8859-1>",
       PageEncoding::Windows1252},
      {"<meta charset=utf-8>", PageEncoding::Utf8},
      {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">",
       PageEncoding::Utf8},
      {"<meta charset=utf-16>", PageEncoding::Utf8},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<html>", PageEncoding::Windows1252},
      {"<?xml version='1.0' encoding='utf-8'?><html>", PageEncoding::Utf8},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><meta charset=latin1>",
       PageEncoding::Windows1252},
      // An encoding the program does not write: everything outside ASCII as a reference.
      {"<meta charset=iso-8859-2>", PageEncoding::Ascii},
      {"<meta charset=Shift_JIS>", PageEncoding::Ascii},
      // Nothing declared, or only where it declares nothing.
      {"", PageEncoding::Utf8},
      {"<html><head><title>charset=latin1</title></head>", PageEncoding::Utf8},
      {"<meta name=\"description\" content=\"charset=latin1\">", PageEncoding::Utf8},
      {"<meta http-equiv=refresh content=\"5; charset=latin1\">", PageEncoding::Utf8},
      {"<!-- <meta charset=latin1> --><p>", PageEncoding::Utf8},
      {"<script>document.write('<meta charset=latin1>')</script>", PageEncoding::Utf8},
      {"<p title=\"a > <meta charset=latin1>\">", PageEncoding::Utf8},
      {"<body><meta charset=latin1>", PageEncoding::Utf8},
      {"<metal charset=latin1>", PageEncoding::Utf8},
      {"<meta charset=\"\"><meta charset=latin1>", PageEncoding::Windows1252},
  };
  // "declared" is expected true even where nothing is declared, because every page here is ASCII
  // and its bytes cannot decide.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    bool declared = false;
    EXPECT_EQ(DetectEditedPageEncoding(c.Page, &declared), c.Expected);
    EXPECT_TRUE(declared);
    // Whatever it chose, an unchanged page is written back byte for byte.
    EXPECT_EQ(EncodePage(DecodePage(c.Page).Text, c.Expected), QByteArray(c.Page));
  }

  // The bytes decide over the declaration wherever they can.
  bool declared = true;
  // Valid multi-byte UTF-8 outweighs a latin1 declaration, and "declared" reports that the bytes
  // decided.
  EXPECT_EQ(DetectEditedPageEncoding("<meta charset=latin1>caf\xC3\xA9", &declared),
            PageEncoding::Utf8);
  EXPECT_FALSE(declared);
  // The lone 0xE9 is invalid UTF-8, so the page is Windows-1252 whatever it declares.
  EXPECT_EQ(DetectEditedPageEncoding("<meta charset=utf-8>caf\xE9", &declared),
            PageEncoding::Windows1252);
  EXPECT_FALSE(declared);
  // A byte-order mark outweighs any declaration.
  EXPECT_EQ(DetectEditedPageEncoding("\xEF\xBB\xBF<meta charset=latin1>", &declared),
            PageEncoding::Utf8Bom);
  EXPECT_FALSE(declared);

  // What a typed character becomes in each.
  const QString typed = QString::fromUtf8("é€ā");
  // é and € have Windows-1252 bytes (E9 and 80), but ā (U+0101 = 257) does not and becomes a
  // reference. In Ascii, all three become references: 233, 8364 and 257.
  EXPECT_EQ(EncodePage(typed, PageEncoding::Windows1252), QByteArray("\xE9\x80&#257;"));
  EXPECT_EQ(EncodePage(typed, PageEncoding::Ascii), QByteArray("&#233;&#8364;&#257;"));
  EXPECT_EQ(EncodePage(QString::fromUtf8("\U0001F600"), PageEncoding::Ascii),
            QByteArray("&#128512;"));
}

// Default leaves line ends as they are. Unix turns each CRLF and each lone CR into LF, and Mac
// turns each CRLF and each LF into CR. "\n\r" is two line ends, not a pair, so "d\n\re" gives two
// breaks in each style.
TEST(PageText, LineEndStyles) {
  const QString mixed = QStringLiteral("a\r\nb\rc\nd\n\re");
  EXPECT_EQ(ApplyLineEnds(mixed, LineEndStyle::Default), mixed);
  EXPECT_EQ(ApplyLineEnds(mixed, LineEndStyle::Unix), QStringLiteral("a\nb\nc\nd\n\ne"));
  EXPECT_EQ(ApplyLineEnds(mixed, LineEndStyle::Mac), QStringLiteral("a\rb\rc\rd\r\re"));
  EXPECT_EQ(ApplyLineEnds(QStringLiteral("x\r\n"), LineEndStyle::Unix), QStringLiteral("x\n"));
  EXPECT_EQ(ApplyLineEnds(QStringLiteral("x\r\n"), LineEndStyle::Mac), QStringLiteral("x\r"));
}

}  // namespace
