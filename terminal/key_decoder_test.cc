#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

std::vector<int> Decode(const std::string& bytes, bool timeoutAtEnd = false) {
  KeyDecoder decoder;
  std::vector<int> keys;
  for (char c : bytes) DecodeKeyByte(decoder, static_cast<unsigned char>(c), keys);
  if (timeoutAtEnd) DecodeKeyTimeout(decoder, keys);
  return keys;
}

TEST(KeyDecoderTest, SequencesBecomeZeroAndTheScanCode) {
  struct Case {
    std::string bytes;
    int scan;
  } cases[] = {
      {"\x1b[A", 72},    {"\x1b[B", 80},    {"\x1b[D", 75},   {"\x1b[C", 77},   {"\x1b[H", 71},
      {"\x1b[F", 79},    {"\x1bOA", 72},    {"\x1bOH", 71},   {"\x1bOF", 79},   {"\x1b[1~", 71},
      {"\x1b[4~", 79},   {"\x1b[5~", 73},   {"\x1b[6~", 81},  {"\x1b[2~", 82},  {"\x1b[3~", 83},
      {"\x1bOP", 59},    {"\x1bOQ", 60},    {"\x1bOR", 61},   {"\x1bOS", 62},   {"\x1b[15~", 63},
      {"\x1b[17~", 64},  {"\x1b[18~", 65},  {"\x1b[19~", 66}, {"\x1b[20~", 67}, {"\x1b[21~", 68},
      {"\x1b[23~", 133}, {"\x1b[24~", 134}, {"\x1b[11~", 59}, {"\x1b[[A", 59},  {"\x1b[[E", 63},
      {"\x1b[1;5A", 72}, {"\x1b[3;2~", 83},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes), (std::vector<int>{0, c.scan})) << c.bytes.substr(1);
}

TEST(KeyDecoderTest, PlainBytesAndTerminalKeys) {
  struct Case {
    std::string bytes;
    std::vector<int> keys;
  } cases[] = {
      {"aZ1", {'a', 'Z', '1'}},
      {"\r", {13}},
      {"\x7f", {8}},  // the terminal's Backspace
      {"\b", {8}},
      {"\x03", {3}},             // Ctrl-C is handed on; the reader treats it as break
      {"\xc3\xa4", {0x84}},      // a-umlaut
      {"\xe2\x96\x91", {0xB0}},  // light shade
      {"\xe2\x82\xac", {}},      // the euro sign: not in code page 437
      {"\x80x", {'x'}},          // a stray continuation byte
      {"\xc3"
       "a",
       {'a'}},               // a cut character
      {"\x1b[99~x", {'x'}},  // an unknown sequence gives nothing
      // Ctrl-Space sends NUL: as a key it would start a function key and
      // take the next key as its scan code.
      {std::string("\0x", 2), {'x'}},
      {std::string("\x1b\0x", 3), {27, 'x'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.bytes;
}

TEST(KeyDecoderTest, LoneEscapeWaitsForTheTimeout) {
  EXPECT_EQ(Decode("\x1b"), std::vector<int>{});
  EXPECT_EQ(Decode("\x1b", true), std::vector<int>{27});
  EXPECT_EQ(Decode("\x1b[", true), (std::vector<int>{27, '['}));
  EXPECT_EQ(Decode("\x1bO", true), (std::vector<int>{27, 'O'}));
  EXPECT_EQ(Decode("\x1bq"), (std::vector<int>{27, 'q'}));
  EXPECT_EQ(Decode("\x1b\x1b[A"), (std::vector<int>{27, 0, 72}));
}

TEST(KeyDecoderTest, SequenceAssembledAcrossReads) {
  KeyDecoder decoder;
  std::vector<int> keys;
  DecodeKeyByte(decoder, 0x1b, keys);
  EXPECT_FALSE(KeyDecoderIdle(decoder));
  DecodeKeyByte(decoder, '[', keys);
  DecodeKeyByte(decoder, '2', keys);
  EXPECT_TRUE(keys.empty());
  DecodeKeyByte(decoder, '4', keys);
  DecodeKeyByte(decoder, '~', keys);
  EXPECT_EQ(keys, (std::vector<int>{0, 134}));
  EXPECT_TRUE(KeyDecoderIdle(decoder));
}

}  // namespace

}  // namespace zorb
