/*
 * Checks that line bytes, cut into reads at various points, give the expected keys. Most cases go
 * through Decode, which feeds one fresh decoder read by read and flushes it only on request, so
 * bytes still held show up as missing keys. Where the held state itself matters, a test keeps its
 * own LineKeys and asks LineKeysWaiting.
 */
#include "terminal/line_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorb {

namespace {

std::vector<int> Decode(const std::vector<std::string>& reads, bool flush = false) {
  LineKeys decoder;
  std::deque<int> keys;
  for (const std::string& r : reads) FeedLineKeys(decoder, r, keys);
  if (flush) FlushLineKeys(decoder, keys);
  return std::vector<int>(keys.begin(), keys.end());
}

TEST(LineKeysTest, FeedPlainBytesUnchanged) {
  // Bytes above 0x7F must come out as 130 and 255: where char is signed, they would turn negative
  // without the decoder's cast to unsigned char.
  EXPECT_EQ(Decode({"q1\r\x82\xff"}), (std::vector<int>{'q', '1', 13, 0x82, 0xff}));
}

TEST(LineKeysTest, FeedSequencesTable) {
  // For ESC [ 1;5C the final letter alone decides, so the modifier is ignored and the scan code is
  // that of ESC [ C.
  struct Case {
    std::string bytes;
    int scan;
  } cases[] = {{"\x1b[A", 72},    {"\x1b[B", 80},    {"\x1b[C", 77},   {"\x1b[D", 75},
               {"\x1bOA", 72},    {"\x1b[H", 71},    {"\x1b[F", 79},   {"\x1b[1~", 71},
               {"\x1b[2~", 82},   {"\x1b[3~", 83},   {"\x1b[4~", 79},  {"\x1b[5~", 73},
               {"\x1b[6~", 81},   {"\x1bOP", 59},    {"\x1b[15~", 63}, {"\x1b[21~", 68},
               {"\x1b[23~", 133}, {"\x1b[24~", 134}, {"\x1b[[A", 59},  {"\x1b[1;5C", 77},
               {"\x1b[V", 73},    {"\x1b[U", 81},    {"\x1b[K", 79}};
  // The message leaves out the ESC, so a failure prints the sequence instead of making the
  // terminal obey it.
  for (const Case& c : cases)
    EXPECT_EQ(Decode({c.bytes}), (std::vector<int>{0, c.scan})) << c.bytes.substr(1);
}

TEST(LineKeysTest, FeedSequenceSplitAcrossReads) {
  EXPECT_EQ(Decode({"\x1b", "[", "A"}), (std::vector<int>{0, 72}));
  // x is delivered at once, ESC [ 2 is held over two reads, and ~ completes it before y.
  EXPECT_EQ(Decode({"x\x1b[", "2", "~y"}), (std::vector<int>{'x', 0, 82, 'y'}));
  LineKeys decoder;
  std::deque<int> keys;
  FeedLineKeys(decoder, "\x1b[", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(LineKeysWaiting(decoder));
}

TEST(LineKeysTest, FlushLoneEscapeAndCutSequence) {
  EXPECT_EQ(Decode({"\x1b"}, true), (std::vector<int>{27}));
  EXPECT_EQ(Decode({"\x1b["}, true), (std::vector<int>{27, '['}));
}

TEST(LineKeysTest, FeedEscapeBeforeOrdinaryKey) {
  EXPECT_EQ(Decode({"\x1bq"}), (std::vector<int>{27, 'q'}));
  // The second ESC cannot continue the first, so 27 is emitted and the second is fed again, where
  // it starts the sequence for 72.
  EXPECT_EQ(Decode({"\x1b\x1b[A"}), (std::vector<int>{27, 0, 72}));
  EXPECT_EQ(Decode({"\x1b[200~"}), (std::vector<int>{}));  // unknown: no key
}

TEST(LineKeysTest, DoorWayKeysAndTelnetPadding) {
  // A terminal in DoorWay mode sends a key as NUL and its scan code: the
  // pair is one key, or PgDn (NUL 81) would arrive as the letter Q. Telnet
  // pads a CR with a NUL, which is no key.
  using namespace std::string_literals;
  struct Case {
    const char* name;
    // The s suffix keeps the NULs; a plain literal converted to std::string would end at the
    // first.
    std::vector<std::string> reads;
    bool flush;
    std::vector<int> keys;
  } cases[] = {
      {"PgDn", {"\0Q"s}, false, {0, 81}},
      {"PgDn split", {"\0"s, "Q"}, false, {0, 81}},
      {"Up, then a key", {"\0H2"s}, false, {0, 72, '2'}},
      {"scan code NUL", {"\0\0"s}, false, {0, 0}},
      {"CR NUL", {"\r\0"s, "2"}, false, {13, '2'}},
      {"CR NUL split", {"\r"s, "\0"s, "2"}, false, {13, '2'}},
      {"CR NUL then PgDn", {"\r\0\0Q"s}, false, {13, 0, 81}},
      {"CR then PgDn", {"\r"s, "x\0Q"s}, false, {13, 'x', 0, 81}},
      {"ESC then PgDn", {"\x1b\0Q"s}, false, {27, 0, 81}},
      {"cut sequence then PgDn", {"\x1b[\0Q"s}, false, {27, '[', 0, 81}},
      {"NUL left without its scan code", {"\0"s}, true, {}},
      {"NUL held", {"\0"s}, false, {}},
  };
  // In CR NUL NUL Q the first NUL uses up the CR's padding, so the second leads a DoorWay key.
  for (const Case& c : cases) EXPECT_EQ(Decode(c.reads, c.flush), c.keys) << c.name;
  LineKeys decoder;
  std::deque<int> keys;
  FeedLineKeys(decoder, "\0"s, keys);
  EXPECT_TRUE(LineKeysWaiting(decoder));
  // The flush must also forget the NUL, or the next byte typed would be taken for its scan code.
  FlushLineKeys(decoder, keys);
  EXPECT_FALSE(LineKeysWaiting(decoder));
}

}  // namespace

}  // namespace zorb
