/*
 * Tests the frame-set writer and its readers: the HTML document built from a layout of splitter
 * bars and per-frame records, the nine-line settings file, the fixed-size binary frame file, and
 * the parser that recovers layout and frames from a written page. NamedFrames and Layout build the
 * inputs. Most tests pair a writer with its reader and require the result to write the same bytes
 * or lines again. Each reader takes an output pointer and a reason string, and the tests check
 * that a refused input leaves the output as it was.
 */
#include "core/frame_set.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include "qt_printers.h"

namespace {

// Each frame is named by its one-based number, so every FRAME line shows which record it came
// from.
FrameRecords NamedFrames() {
  FrameRecords frames;
  for (int i = 0; i < FrameCount; ++i) frames[i].Name = QStringLiteral("Frame: %1").arg(i + 1);
  return frames;
}

// Only the main bars and the first row's bars are set; the other rows keep FrameLayout's defaults,
// which write as 33%,*,34%.
FrameLayout Layout(SplitterBars main, SplitterBars row1 = {}, bool byColumns = false) {
  FrameLayout layout;
  layout.ByColumns = byColumns;
  layout.Main = main;
  layout.Rows[0] = row1;
  return layout;
}

TEST(FrameSetLines, StartingLayoutWritesTheWholeDocument) {
  // The default layout gives three rows of three columns, sized 33%, the rest and 34%, with nine
  // frames numbered row by row. The NOFRAMES text follows the outer set when it is requested.
  QStringList expected{"<HTML>", "<HEAD>", "<TITLE>Document Title</TITLE>", "</HEAD>",
                       R"(<FRAMESET ROWS="33%,*,34%">)"};
  for (int row = 0; row < 3; ++row) {
    expected << R"(<FRAMESET COLS="33%,*,34%">)";
    for (int cell = 1; cell <= 3; ++cell)
      expected << QStringLiteral(R"(<FRAME SRC="" NAME="Frame: %1">)").arg(row * 3 + cell);
    expected << "</FRAMESET>";
  }
  expected << "</FRAMESET>"
           << "<NOFRAMES>"
           << "<BODY >"
           << "<!-- Anything inserted between the NOFRAMES tags will appear-->"
           << "<!-- in a browser that does not support frames.             -->"
           << "This site makes use of frames.<BR>"
           << "For your viewing pleasure you should use Netscape or Internet Explorer.<br>"
           << "</BODY>"
           << "</NOFRAMES>"
           << "</HTML>";
  EXPECT_EQ(FrameSetLines(FrameLayout(), NamedFrames(), QStringLiteral("Document Title"), true),
            expected);
  // Without the NOFRAMES section the frame sets close the document.
  const QStringList bare = FrameSetLines(FrameLayout(), NamedFrames(), "T", false);
  // Without NOFRAMES, the outer set's close is followed directly by </HTML>.
  EXPECT_EQ(bare.mid(bare.size() - 2), QStringList({"</FRAMESET>", "</HTML>"}));
}

TEST(FrameSetLines, LayoutsChooseTheSetsAndFrames) {
  struct Case {
    const char* name;
    FrameLayout layout;
    QStringList body;  // between </HEAD> and the closing </FRAMESET>
  };
  const QString f1 = R"(<FRAME SRC="" NAME="Frame: 1">)";
  const QString f2 = R"(<FRAME SRC="" NAME="Frame: 2">)";
  const QString f3 = R"(<FRAME SRC="" NAME="Frame: 3">)";
  // Bars are percentage positions, and the third part is 100 minus bar 2, so {10,50} gives
  // 10%,*,50%. Bar 2 at 100 drops the third part, so {40,100} gives 40%,*. Bars at 98 or 99
  // collapse the set to one 100% part, and by columns swaps ROWS and COLS.
  const Case cases[] = {
      {"one frame in row 1, one row",
       Layout({99, 100}, {99, 100}),
       {R"(<FRAMESET ROWS="100%">)", f1}},
      {"row 3 removed: two parts, row 1 of two cells",
       Layout({40, 100}, {25, 100}),
       {R"(<FRAMESET ROWS="40%,*">)", R"(<FRAMESET COLS="25%,*">)", f1, f2, "</FRAMESET>",
        R"(<FRAMESET COLS="33%,*,34%">)", R"(<FRAME SRC="" NAME="Frame: 4">)",
        R"(<FRAME SRC="" NAME="Frame: 5">)", R"(<FRAME SRC="" NAME="Frame: 6">)", "</FRAMESET>"}},
      {"by columns turns the words",
       Layout({98, 98}, {10, 50}, true),
       {R"(<FRAMESET COLS="100%">)", R"(<FRAMESET ROWS="10%,*,50%">)", f1, f2, f3, "</FRAMESET>"}},
  };
  for (const Case& c : cases) {
    const QStringList lines = FrameSetLines(c.layout, NamedFrames(), "T", false);
    // mid(4, size - 6) drops the four head lines at the front and the outer </FRAMESET> and
    // </HTML> at the end.
    EXPECT_EQ(lines.mid(4, lines.size() - 6), c.body) << c.name;
  }
}

// A set that announces a part must write its frame, and one that writes a frame must
// announce its part, on both sides of the limit.
TEST(FrameSetLines, EveryAnnouncedPartIsWrittenAndNoOther) {
  // Every row gets the same bars, so the grid is square and the FRAME count must be the square of
  // the outer set's part count, which is its commas plus one.
  for (int bar1 : {96, 97, 98, 99})
    for (int bar2 : {96, 97, 98, 99, 100}) {
      if (bar2 < bar1) continue;
      FrameLayout layout;
      layout.Main = {bar1, bar2};
      for (SplitterBars& row : layout.Rows) row = {bar1, bar2};
      const QStringList lines = FrameSetLines(layout, NamedFrames(), "T", false);
      const int parts = lines[4].count(QLatin1Char(',')) + 1;
      int frames = 0;
      for (const QString& line : lines) frames += line.startsWith(QLatin1String("<FRAME SRC"));
      EXPECT_EQ(frames, parts * parts) << bar1 << "," << bar2 << ": " << lines[4].toStdString();
      // FrameInUse must agree with the writer for every frame number: a frame's name appears in
      // the page exactly when it is in use.
      for (int n = 1; n <= FrameCount; ++n)
        EXPECT_EQ(lines.join('\n').contains(QStringLiteral("\"Frame: %1\"").arg(n)),
                  FrameInUse(layout, n))
            << bar1 << "," << bar2 << " frame " << n;
    }
}

TEST(FrameLine, WritesOnlyTheSettingsThatAreSet) {
  struct Case {
    FrameRecord frame;
    QString line;
  };
  FrameRecord zero{"a.htm", 0, 0, "main", FrameScrolling::Yes, false};
  FrameRecord quoted{R"(say "hi".htm)", -1, 5, R"(x"y)", FrameScrolling::No, true};
  // A margin of -1 is left out and 0 is written. NORESIZE appears when the last field is false,
  // and SCROLLING only for Yes or No. So Auto with resizing and no name gives the bare SRC line,
  // and quotes in source and name are escaped.
  const Case cases[] = {
      {FrameRecord{"a.htm", -1, -1, "", FrameScrolling::Auto, true}, R"(<FRAME SRC="a.htm">)"},
      {zero, R"(<FRAME SRC="a.htm" NAME="main" MARGINWIDTH="0" MARGINHEIGHT="0" NORESIZE )"
             R"(SCROLLING="YES">)"},
      {quoted,
       R"(<FRAME SRC="say &quot;hi&quot;.htm" NAME="x&quot;y" MARGINHEIGHT="5" SCROLLING="NO">)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameLine(c.frame), c.line);
}

TEST(FrameSettingsFile, WritesNineLinesAndReadsThemBack) {
  FrameLayout layout = Layout({20, 80}, {10, 100}, true);
  layout.Rows[1] = {45, 55};
  layout.Rows[2] = {99, 100};
  const QByteArray bytes = FrameSettingsBytes(layout);
  // The orientation flag comes first, then for the main split and each row bar 2 before bar 1, one
  // value per CRLF line. LF-only input reads the same.
  EXPECT_EQ(bytes, QByteArray("1\r\n80\r\n20\r\n100\r\n10\r\n55\r\n45\r\n100\r\n99\r\n"));
  FrameLayout read;
  QString reason;
  ASSERT_TRUE(ReadFrameSettings(bytes, &read, &reason)) << reason.toStdString();
  EXPECT_EQ(read, layout);
  FrameLayout fromLf;
  ASSERT_TRUE(ReadFrameSettings(QByteArray(bytes).replace("\r", ""), &fromLf, &reason));
  EXPECT_EQ(fromLf, layout);
}

TEST(FrameSettingsFile, RefusesWhatNoLayoutCanTakeAndKeepsTheOld) {
  // Each refusal returns false with a reason and leaves the layout untouched. The cases are a
  // wrong line count, an empty or non-numeric value, orientation 2, bars out of order, and values
  // over 100 or negative.
  const char* cases[] = {
      "",
      "0\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n",      // eight lines
      "0\r\n66\r\n33\r\n66\r\n\r\n66\r\n33\r\n66\r\n33\r\n",  // an empty line
      "0\r\n66\r\n33\r\n6x\r\n33\r\n66\r\n33\r\n66\r\n33\r\n",
      "2\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n",   // no such orientation
      "0\r\n30\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n",   // bar 1 past bar 2
      "0\r\n66\r\n33\r\n101\r\n33\r\n66\r\n33\r\n66\r\n33\r\n",  // past the end
      "0\r\n66\r\n-1\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n",
  };
  for (const char* bytes : cases) {
    FrameLayout layout = Layout({50, 60});
    QString reason;
    EXPECT_FALSE(ReadFrameSettings(bytes, &layout, &reason)) << bytes;
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(layout, Layout({50, 60}));
  }
}

// Nine records of 192 bytes, 1728 in all, in Windows-1252. A text is a length byte followed by its
// characters, with the source at 0 and the name at 102. The margins are little-endian 32-bit
// values at 92 and 96, with -1 written as FF bytes. Scrolling is a 32-bit value at 184, with No
// written as 2, and the resize flag is the byte at 188.
TEST(FrameFile, RecordsSitAtTheirOffsetsInWindows1252) {
  FrameRecords frames;
  frames[0] = {QStringLiteral("caf\u00e9.htm"),
               7,
               -1,
               QStringLiteral("Men\u00fc \"1\""),
               FrameScrolling::No,
               false};
  frames[8].Name = QStringLiteral("last");
  QByteArray bytes;
  QString reason;
  ASSERT_TRUE(FrameFileBytes(frames, &bytes, &reason)) << reason.toStdString();
  ASSERT_EQ(bytes.size(), 1728);
  EXPECT_EQ(bytes.mid(0, 9), QByteArray("\x08"
                                        "caf\xE9.htm"));
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 92), 7);
  EXPECT_EQ(bytes.mid(96, 4), QByteArray("\xFF\xFF\xFF\xFF"));
  EXPECT_EQ(bytes.mid(102, 9), QByteArray("\x08Men\xFC \"1\""));
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 184), 2);
  EXPECT_EQ(bytes[188], '\0');
  // An unused record: empty texts, margins not set, resizing allowed.
  const QByteArray second = bytes.mid(192, 192);
  EXPECT_EQ(second[0], '\0');
  EXPECT_EQ(second.mid(92, 8), QByteArray(8, '\xFF'));
  EXPECT_EQ(second[102], '\0');
  EXPECT_EQ(second[188], '\1');
  // The last record starts at 8 * 192, so its name's length byte is at 1536 + 102.
  EXPECT_EQ(bytes.mid(8 * 192 + 102, 5), QByteArray("\x04last"));

  // Reading and writing again must give the exact same bytes, unused records included.
  FrameRecords read;
  ASSERT_TRUE(ReadFrameFile(bytes, &read, &reason)) << reason.toStdString();
  EXPECT_EQ(read, frames);
  QByteArray again;
  ASSERT_TRUE(FrameFileBytes(read, &again, &reason));
  EXPECT_EQ(again, bytes);
}

TEST(FrameFile, TextsThatDoNotFitAreRefused) {
  // A text fits with up to 80 characters, all in Windows-1252. Characters outside the code page,
  // including one that needs a surrogate pair, are refused, and a refused write leaves the output
  // bytes unchanged.
  const struct {
    QString text;
    bool fits;
  } cases[] = {
      {QString(80, 'a'), true},
      {QString(81, 'a'), false},
      {QStringLiteral("\u20ac and \u00ff"), true},  // both in the code page
      {QStringLiteral("\u6f22"), false},
      {QStringLiteral("\U0001F600"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitsFrameField(c.text), c.fits) << c.text.toStdString();
    FrameRecords frames;
    frames[3].Source = c.text;
    QByteArray bytes = "old";
    QString reason;
    EXPECT_EQ(FrameFileBytes(frames, &bytes, &reason), c.fits) << c.text.toStdString();
    if (!c.fits) {
      EXPECT_EQ(bytes, QByteArray("old"));
    }
  }
}

TEST(FrameFile, RefusesAFileTheCreatorCouldNotHaveWritten) {
  QByteArray good;
  QString reason;
  ASSERT_TRUE(FrameFileBytes(FrameRecords(), &good, &reason));
  // Returns a copy of a valid all-default file with the bytes at the given offset overwritten.
  auto changed = [&good](int at, const QByteArray& with) {
    QByteArray bytes = good;
    bytes.replace(at, with.size(), with);
    return bytes;
  };
  const struct {
    // The cases are a wrong file size, length bytes over 80, a scrolling value of 3, and margins
    // of 21 and -2; each must leave the records as given.
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"short", good.left(1727)},
      {"long", good + '\0'},
      {"empty", QByteArray()},
      {"source length 81", changed(5 * 192, "\x51")},
      {"name length 255", changed(8 * 192 + 102, "\xFF")},
      {"scrolling 3", changed(184, QByteArray("\x03\0\0\0", 4))},
      {"margin 21", changed(192 + 92, QByteArray("\x15\0\0\0", 4))},
      {"margin -2", changed(96, "\xFE")},
  };
  for (const auto& c : cases) {
    FrameRecords frames = NamedFrames();
    EXPECT_FALSE(ReadFrameFile(c.bytes, &frames, &reason)) << c.name;
    EXPECT_EQ(frames, NamedFrames()) << c.name;
  }
  // Bytes past a text's length and the reserved bytes carry nothing.
  FrameRecords frames;
  ASSERT_TRUE(ReadFrameFile(changed(40, "junk").replace(81, 3, "xyz"), &frames, &reason));
  EXPECT_EQ(frames, FrameRecords());
}

TEST(ReadFrameSetPage, ReadsBackWhatTheCreatorWrote) {
  // The layouts cover the default grid, mixed row splits, a column layout and one full-page frame.
  // Only frames in use are expected back, and writing again from the parsed layout, frames and
  // title must match the page character for character.
  FrameRecords frames = NamedFrames();
  frames[0] = {R"(top "x".htm)", 0, 12, R"(a"b)", FrameScrolling::Yes, false};
  frames[4].Scrolling = FrameScrolling::No;
  FrameLayout rows = Layout({25, 75}, {99, 100});
  rows.Rows[1] = {40, 100};
  rows.Rows[2] = {20, 60};
  const FrameLayout layouts[] = {FrameLayout(), rows, Layout({50, 100}, {30, 60}, true),
                                 Layout({100, 100}, {100, 100})};
  for (const FrameLayout& layout : layouts) {
    FrameRecords written;
    // Frames that are not in use stay default in the expected records, because the page never
    // mentions them.
    for (int n = 1; n <= FrameCount; ++n)
      if (FrameInUse(layout, n)) written[n - 1] = frames[n - 1];
    const QString page = FrameSetLines(layout, frames, "My \"site\"", true).join("\r\n");
    const std::optional<FrameSetPage> read = ReadFrameSetPage(page);
    ASSERT_TRUE(read.has_value()) << page.toStdString();
    EXPECT_EQ(read->Title, QStringLiteral("My \"site\""));
    EXPECT_TRUE(read->NoFrames);
    EXPECT_EQ(read->Frames, written) << page.toStdString();
    // The bars read back give the same document.
    EXPECT_EQ(FrameSetLines(read->Layout, read->Frames, read->Title, true).join("\r\n"), page);
  }
}

TEST(ReadFrameSetPage, FindsNothingInPagesOfAnotherShape) {
  // The parser gives nothing unless the set has the written shape: one frame per announced part,
  // percentage sizes, numeric margins and a closing FRAMESET.
  const char* pages[] = {
      "<HTML><BODY>no frames</BODY></HTML>",
      R"(<FRAMESET ROWS="50%,*"><FRAME SRC="a"></FRAMESET>)",                 // a frame short
      R"(<FRAMESET ROWS="50,50"><FRAME SRC="a"><FRAME SRC="b"></FRAMESET>)",  // not percent
      R"(<FRAMESET ROWS="100%"><FRAME SRC="a" MARGINWIDTH="x"></FRAMESET>)",
      R"(<FRAMESET ROWS="100%"><FRAME SRC="a">)",  // never closed
  };
  for (const char* page : pages) EXPECT_FALSE(ReadFrameSetPage(page).has_value()) << page;
}

}  // namespace
