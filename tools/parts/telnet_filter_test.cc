/*
 * Drives the telnet filter with hand-made byte sequences and compares both of its results: the
 * data left for the program and the replies owed to the client. The tables start each case from a
 * fresh TelnetState, while the test of split commands keeps one state over several calls, as a
 * real connection would.
 */
#include "tools/parts/telnet_filter.h"

#include <gtest/gtest.h>

namespace {

// Takes numbers so that a sequence can hold NUL bytes, at which a string built from a plain
// literal would stop.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr int ECHO = 1, SGA = 3, TTYPE = 24, NAWS = 31;

TEST(TelnetFilterTest, GreetingOffersEchoAndSuppressGoAhead) {
  TelnetState state;
  EXPECT_EQ(TelnetGreeting(&state), Bytes({IAC, WILL, ECHO, IAC, WILL, SGA}));
}

TEST(TelnetFilterTest, FromClientAnswersOnlyChangesOfState) {
  struct Case {
    const char* what;
    std::string in;
    std::string reply;
  } cases[] = {
      {"acknowledged offers", Bytes({IAC, DO, ECHO, IAC, DO, SGA}), ""},
      {"client offers SGA", Bytes({IAC, WILL, SGA}), Bytes({IAC, DO, SGA})},
      {"client offers SGA twice", Bytes({IAC, WILL, SGA, IAC, WILL, SGA}), Bytes({IAC, DO, SGA})},
      {"client offers others", Bytes({IAC, WILL, TTYPE, IAC, WILL, NAWS}),
       Bytes({IAC, DONT, TTYPE, IAC, DONT, NAWS})},
      {"client asks for others", Bytes({IAC, DO, TTYPE}), Bytes({IAC, WONT, TTYPE})},
      {"client refuses echo", Bytes({IAC, DONT, ECHO, IAC, DONT, ECHO}), Bytes({IAC, WONT, ECHO})},
      {"client withdraws nothing agreed", Bytes({IAC, WONT, NAWS}), ""},
  };
  for (const Case& c : cases) {
    TelnetState state;
    // The greeting comes first, so DO ECHO and DO SGA in the first case acknowledge offers already
    // made and need no reply.
    TelnetGreeting(&state);
    std::string reply;
    EXPECT_EQ(TelnetFromClient(&state, c.in, &reply), "") << c.what;
    EXPECT_EQ(reply, c.reply) << c.what;
  }
}

// CR NUL and CR LF shrink to CR, and a doubled IAC to one. The window size between SB and SE
// disappears whole, zeros included, and the two-byte command 241 leaves only the "x" after it.
TEST(TelnetFilterTest, FromClientKeepsDataAndFoldsLineEnds) {
  struct Case {
    std::string in, data;
  } cases[] = {
      {"2", "2"},
      {"q\r", "q\r"},
      {Bytes({'\r', 0, '1'}), "\r1"},
      {"\r\n\r\n", "\r\r"},
      {Bytes({'a', IAC, IAC, 'b'}), Bytes({'a', IAC, 'b'})},
      {Bytes({'a', IAC, SB, NAWS, 0, 80, 0, 24, IAC, SE, 'b'}), "ab"},
      {Bytes({IAC, 241, 'x'}), "x"},
  };
  for (const Case& c : cases) {
    TelnetState state;
    std::string reply;
    EXPECT_EQ(TelnetFromClient(&state, c.in, &reply), c.data);
  }
}

// The cuts fall after IAC, after the verb, and between CR and NUL. The reply string is never
// cleared, so the last check also shows that the split request was answered exactly once.
TEST(TelnetFilterTest, FromClientCarriesCommandsAcrossReads) {
  TelnetState state;
  std::string reply;
  EXPECT_EQ(TelnetFromClient(&state, Bytes({'1', IAC}), &reply), "1");
  EXPECT_EQ(TelnetFromClient(&state, Bytes({WILL}), &reply), "");
  EXPECT_EQ(TelnetFromClient(&state, Bytes({SGA, '\r'}), &reply), "\r");
  EXPECT_EQ(TelnetFromClient(&state, Bytes({0, '2'}), &reply), "2");
  EXPECT_EQ(reply, Bytes({IAC, DO, SGA}));
}

TEST(TelnetFilterTest, ToClientDoublesIac) {
  EXPECT_EQ(TelnetToClient("plain\r\n"), "plain\r\n");
  EXPECT_EQ(TelnetToClient(Bytes({'a', IAC, 'b', IAC})), Bytes({'a', IAC, IAC, 'b', IAC, IAC}));
}

}  // namespace
