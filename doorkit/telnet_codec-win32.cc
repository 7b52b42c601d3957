// The telnet codec of our own, for hosts without libtelnet (the Windows
// build). It keeps each option's state by the Q method (RFC 1143) without
// its queue, which a server that negotiates only its opening offer never
// needs: an option is answered only when its state changes, so the two sides
// never loop on answers, and a refusal is sent whenever an option it does
// not do is asked for.
#include "doorkit/telnet_codec.h"

namespace zorb {

namespace {

constexpr unsigned char kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250,
                        kSe = 240, kEcho = 1, kSga = 3;

enum class Q : unsigned char { No, Yes, WantNo, WantYes };

// Where the reader stands in the client's byte stream.
enum class Mode : unsigned char { Data, Command, Option, Sub, SubCommand };

std::string Command(unsigned char verb, unsigned char option) {
  return std::string{static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

}  // namespace

struct TelnetCodec {
  Q us[256] = {};    // options this side does (WILL)
  Q them[256] = {};  // options the client does (DO)
  Mode mode = Mode::Data;
  unsigned char verb = 0;
  bool afterCr = false;
};

namespace {

// Echo and suppress-go-ahead from this side; suppress-go-ahead from the
// client. Every other option is refused.
bool WeDo(unsigned char option) { return option == kEcho || option == kSga; }
bool TheyMay(unsigned char option) { return option == kSga; }

void Negotiate(TelnetCodec& c, unsigned char verb, unsigned char option, std::string& replies) {
  bool enable = verb == kWill || verb == kDo;
  bool theirs = verb == kWill || verb == kWont;
  Q& state = theirs ? c.them[option] : c.us[option];
  unsigned char yes = theirs ? kDo : kWill, no = theirs ? kDont : kWont;
  bool agree = theirs ? TheyMay(option) : WeDo(option);
  if (enable) {
    switch (state) {
      case Q::No:
        if (agree) {
          state = Q::Yes;
          replies += Command(yes, option);
        } else {
          replies += Command(no, option);
        }
        break;
      case Q::Yes:
        break;
      case Q::WantNo:  // an answer against our own request: it stays off
        state = Q::No;
        break;
      case Q::WantYes:
        state = Q::Yes;
        break;
    }
  } else {
    switch (state) {
      case Q::No:
        break;
      case Q::Yes:
        state = Q::No;
        replies += Command(no, option);
        break;
      case Q::WantNo:
      case Q::WantYes:
        state = Q::No;
        break;
    }
  }
}

}  // namespace

void TelnetCodecFree::operator()(TelnetCodec* codec) const { delete codec; }

TelnetCodecPtr NewTelnetCodec() { return TelnetCodecPtr(new TelnetCodec); }

std::string TelnetOffer(TelnetCodec& codec) {
  std::string out;
  for (unsigned char option : {kEcho, kSga}) {
    if (codec.us[option] != Q::No) continue;
    codec.us[option] = Q::WantYes;
    out += Command(kWill, option);
  }
  return out;
}

void TelnetReceive(TelnetCodec& codec, std::string_view received, std::string& data,
                   std::string& replies) {
  // The data between commands is folded run by run, so that CR NUL and CR LF
  // become one Enter also across commands and reads.
  std::string run;
  for (char c : received) {
    unsigned char b = static_cast<unsigned char>(c);
    switch (codec.mode) {
      case Mode::Data:
        if (b == kIac) {
          codec.mode = Mode::Command;
        } else {
          run += c;
        }
        break;
      case Mode::Command:
        if (b == kIac) {
          run += c;  // IAC IAC: one 255 byte of data
          codec.mode = Mode::Data;
        } else if (b >= kWill && b <= kDont) {
          codec.verb = b;
          codec.mode = Mode::Option;
        } else if (b == kSb) {
          codec.mode = Mode::Sub;
        } else {
          codec.mode = Mode::Data;  // NOP, AYT, GA and the like carry nothing
        }
        break;
      case Mode::Option:
        Negotiate(codec, codec.verb, b, replies);
        codec.mode = Mode::Data;
        break;
      case Mode::Sub:
        if (b == kIac) codec.mode = Mode::SubCommand;
        break;
      case Mode::SubCommand:
        // IAC SE ends the subnegotiation; IAC IAC is a byte of it.
        codec.mode = b == kSe ? Mode::Data : Mode::Sub;
        break;
    }
  }
  FoldTelnetEnter(codec.afterCr, run, data);
}

std::string TelnetEncode(TelnetCodec&, std::string_view data) {
  std::string out;
  out.reserve(data.size() + 8);
  for (char c : data) {
    out += c;
    if (static_cast<unsigned char>(c) == kIac) out += c;
  }
  return out;
}

}  // namespace zorb
