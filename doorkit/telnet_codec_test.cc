// The telnet codec's table: every host's implementation passes it.
#include "doorkit/telnet_codec.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

// Takes ints so that a row can hold bytes above 127 and NULs, which would end a C string built
// from a literal.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr int NOP = 241, AYT = 246, ECHO = 1, SGA = 3, TTYPE = 24, NAWS = 31, BINARY = 0;

struct Received {
  std::string data, replies;
};

// Gives each call empty outputs, since TelnetReceive appends; the option and parser state stays in
// `codec` between calls.
Received Receive(TelnetCodec& codec, const std::string& bytes) {
  Received r;
  TelnetReceive(codec, bytes, r.data, r.replies);
  return r;
}

TEST(TelnetCodecTest, OfferIsEchoAndSuppressGoAhead) {
  TelnetCodecPtr codec = NewTelnetCodec();
  EXPECT_EQ(TelnetOffer(*codec), Bytes({IAC, WILL, ECHO, IAC, WILL, SGA}));
}

TEST(TelnetCodecTest, AnswersOnlyChangesOfState) {
  const struct {
    const char* what;
    // The same input needs a different answer after an offer: DO ECHO then only acknowledges it
    // and gets no reply, while unasked it is answered with WILL ECHO.
    bool offered;  // the server made its offer first
    std::string in;
    std::string replies;
  } cases[] = {
      {"offers acknowledged", true, Bytes({IAC, DO, ECHO, IAC, DO, SGA}), ""},
      {"asked to echo", false, Bytes({IAC, DO, ECHO}), Bytes({IAC, WILL, ECHO})},
      {"asked to echo twice", false, Bytes({IAC, DO, ECHO, IAC, DO, ECHO}),
       Bytes({IAC, WILL, ECHO})},
      {"client offers SGA", false, Bytes({IAC, WILL, SGA}), Bytes({IAC, DO, SGA})},
      {"client offers SGA twice", false, Bytes({IAC, WILL, SGA, IAC, WILL, SGA}),
       Bytes({IAC, DO, SGA})},
      {"client offers others", false, Bytes({IAC, WILL, TTYPE, IAC, WILL, NAWS}),
       Bytes({IAC, DONT, TTYPE, IAC, DONT, NAWS})},
      {"client offers to echo", false, Bytes({IAC, WILL, ECHO}), Bytes({IAC, DONT, ECHO})},
      {"client asks for others", false, Bytes({IAC, DO, TTYPE, IAC, DO, BINARY}),
       Bytes({IAC, WONT, TTYPE, IAC, WONT, BINARY})},
      {"client refuses the offer", true, Bytes({IAC, DONT, ECHO}), ""},
      {"client turns echo off", true, Bytes({IAC, DO, ECHO, IAC, DONT, ECHO, IAC, DONT, ECHO}),
       Bytes({IAC, WONT, ECHO})},
      {"client withdraws nothing agreed", false, Bytes({IAC, WONT, NAWS, IAC, DONT, SGA}), ""},
  };
  for (const auto& c : cases) {
    // A new codec for each row, because an option left on by one row would silence the answer the
    // next one expects.
    TelnetCodecPtr codec = NewTelnetCodec();
    // The returned bytes are dropped; only the state the offer leaves in the codec matters here.
    if (c.offered) TelnetOffer(*codec);
    Received r = Receive(*codec, c.in);
    // The rows hold commands only, so a byte of a command that leaked into the player's data would
    // show here.
    EXPECT_EQ(r.data, "") << c.what;
    EXPECT_EQ(r.replies, c.replies) << c.what;
  }
}

TEST(TelnetCodecTest, KeepsDataAndFoldsEnter) {
  const struct {
    // Both are std::string, so the NULs in the CR NUL and window size rows count. A LF with no CR
    // before it stays, and a subnegotiation vanishes with its whole body.
    std::string in, data;
  } cases[] = {
      {"2", "2"},
      {"q\r", "q\r"},
      {Bytes({'\r', 0, '1'}), "\r1"},
      {"\r\n\r\n", "\r\r"},
      {"\n", "\n"},
      {Bytes({'a', IAC, IAC, 'b'}), Bytes({'a', IAC, 'b'})},
      {Bytes({'a', IAC, SB, NAWS, 0, 80, 0, 24, IAC, SE, 'b'}), "ab"},
      {Bytes({IAC, NOP, 'x', IAC, AYT}), "x"},
      {Bytes({'1', IAC, DO, TTYPE, '2', IAC, WILL, NAWS, '3'}), "123"},
      {Bytes({0xB0, 0xDB}), Bytes({0xB0, 0xDB})},
  };
  for (const auto& c : cases) {
    TelnetCodecPtr codec = NewTelnetCodec();
    EXPECT_EQ(Receive(*codec, c.in).data, c.data);
  }
}

TEST(TelnetCodecTest, CarriesCommandsAndEnterAcrossReads) {
  TelnetCodecPtr codec = NewTelnetCodec();
  std::string data, replies;
  // The cuts fall at the awkward places: after IAC, between WILL and its option, between CR and
  // NUL, inside the subnegotiation, between its IAC and SE, and between CR and LF.
  for (const std::string& piece :
       {Bytes({'1', IAC}), Bytes({WILL}), Bytes({SGA, '\r'}), Bytes({0, '2', IAC, SB, NAWS, 0}),
        Bytes({80, IAC}), Bytes({SE, '\r'}), Bytes({'\n', '3'})})
    TelnetReceive(*codec, piece, data, replies);
  // The NUL after the first CR and the LF after the second are dropped, although each arrives in a
  // later piece than its CR.
  EXPECT_EQ(data, "1\r2\r3");
  // WILL SGA is answered once its option byte arrives in the third piece; the subnegotiation gets
  // no answer.
  EXPECT_EQ(replies, Bytes({IAC, DO, SGA}));
}

TEST(TelnetCodecTest, EncodeDoublesIac) {
  TelnetCodecPtr codec = NewTelnetCodec();
  // CR LF goes out unchanged: folding applies to received data only.
  EXPECT_EQ(TelnetEncode(*codec, "plain\r\n"), "plain\r\n");
  EXPECT_EQ(TelnetEncode(*codec, Bytes({'a', IAC, 'b', IAC})),
            Bytes({'a', IAC, IAC, 'b', IAC, IAC}));
  EXPECT_EQ(TelnetEncode(*codec, std::string(3, '\0')), std::string(3, '\0'));
  EXPECT_EQ(TelnetEncode(*codec, ""), "");
}

}  // namespace

}  // namespace zorb
