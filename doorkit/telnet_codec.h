#pragma once
// The telnet protocol on a socket line, as the server side of one
// connection. Received bytes come apart into the player's data and the
// answers owed to the client; outgoing data is encoded. The server agrees to
// echo and to suppress go-ahead (character mode, as a BBS runs it) and
// refuses every other option either side asks for. One implementation per
// host behind this header (telnet_codec-posix.cc uses libtelnet).
#include <memory>
#include <string>
#include <string_view>

namespace zorb {

struct TelnetCodec;
struct TelnetCodecFree {
  void operator()(TelnetCodec* codec) const;
};
using TelnetCodecPtr = std::unique_ptr<TelnetCodec, TelnetCodecFree>;

// A codec for a connection whose options are all still off.
TelnetCodecPtr NewTelnetCodec();

// The server's own offer: IAC WILL ECHO, IAC WILL SGA (for a telnet front
// that opens the connection; a door on a handed-over socket does not send it).
std::string TelnetOffer(TelnetCodec& codec);

// Takes received bytes apart: appends the data to `data` (IAC IAC as one 255
// byte; CR NUL and CR LF as one CR, the Enter key) and the answers to the
// client's commands to `replies`. Commands may be split across calls.
void TelnetReceive(TelnetCodec& codec, std::string_view received, std::string& data,
                   std::string& replies);

// The bytes to send for `data`: each 255 byte doubled (IAC IAC).
std::string TelnetEncode(TelnetCodec& codec, std::string_view data);

// For the implementations: appends `data` to `out` with a CR NUL or CR LF
// pair folded into CR. `afterCr` carries a CR at the end of one piece over to
// the next.
void FoldTelnetEnter(bool& afterCr, std::string_view data, std::string& out);

}  // namespace zorb
