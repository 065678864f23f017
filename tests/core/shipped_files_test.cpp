/*
 * Checks the ShippedFiles helpers. Decide chooses whether a file bundled with the program is
 * copied, updated or kept, using the new version's hash, the hash of what is on disk now and the
 * hash recorded at the last shipping. The record maps file names to hashes and must survive being
 * formatted and parsed.
 */
#include "core/shipped_files.h"

#include <gtest/gtest.h>

using namespace ShippedFiles;

namespace {

TEST(ShippedFiles, DecidesWhatAStartMayWrite) {
  const QByteArray v1 = ContentHash("version 1"), v2 = ContentHash("version 2"),
                   mine = ContentHash("the user's text");
  struct Case {
    const char* what;
    std::optional<QByteArray> present, recorded;
    Step expected;
  } cases[] = {
      {"missing", std::nullopt, std::nullopt, Step::Copy},
      {"missing although shipped before (the user deleted it)", std::nullopt, v1, Step::Copy},
      {"still as shipped before", v1, v1, Step::Update},
      {"already the new version", v2, v1, Step::Keep},
      {"changed by the user", mine, v1, Step::Keep},
      {"there before any record was kept", mine, std::nullopt, Step::Keep},
  };
  // An absent file is copied even if it was shipped before, and a file matching the record is
  // updated. In the remaining cases the file is kept: it already holds the new version, the user
  // changed it, or no record exists.
  for (const Case& c : cases) EXPECT_EQ(Decide(v2, c.present, c.recorded), c.expected) << c.what;
}

TEST(ShippedFiles, RecordRoundTripsAndSkipsDamagedLines) {
  Record record;
  record.insert("TIPS.TXT", ContentHash("a"));
  record.insert("template/default page.htm", ContentHash("b"));
  EXPECT_EQ(ParseRecord(FormatRecord(record)), record);

  // Each appended line must be dropped: one that is not in record form, one whose leading 64
  // characters are not a hash, and one with a hash but an empty name.
  const QByteArray damaged = FormatRecord(record) + "not a line\r\n" + QByteArray(64, 'z') +
                             "  bad.htm\n" + ContentHash("c") + "  \n";
  EXPECT_EQ(ParseRecord(damaged), record);
  // Written by hand with CR LF it reads the same.
  EXPECT_EQ(ParseRecord(FormatRecord(record).replace("\n", "\r\n")), record);
  // A carriage return left in a name would not survive the record being written again.
  EXPECT_EQ(ParseRecord(FormatRecord(record) + ContentHash("d") + "  odd.htm\r\r\n"), record);
}

}  // namespace
