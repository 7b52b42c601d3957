#pragma once
// The telnet side of the telnet front: option negotiation and the data
// stream in both directions. The front offers to echo and to suppress
// go-ahead, which puts a client in character mode with the server echoing,
// as a BBS does; it refuses every other option.
#include <string>
#include <string_view>

// Telnet bytes.
constexpr unsigned char kTelnetIac = 255, kTelnetDont = 254, kTelnetDo = 253, kTelnetWont = 252,
                        kTelnetWill = 251, kTelnetSb = 250, kTelnetSe = 240, kTelnetEcho = 1,
                        kTelnetSga = 3;

// The negotiation state of one connection and where the reader stands in
// the client's byte stream.
struct TelnetState {
  enum class Mode { Data, Command, Option, Sub, SubCommand };
  Mode mode = Mode::Data;
  unsigned char verb = 0;
  bool afterCr = false;  // the last data byte was CR
  bool we[256] = {};     // options this side has agreed to do
  bool they[256] = {};   // options the client has agreed to do
};

// The opening offer: IAC WILL ECHO, IAC WILL SGA.
std::string TelnetGreeting(TelnetState* state);

// The client's bytes taken apart: returns the data for the program (IAC IAC
// as one 255 byte, CR NUL and CR LF as CR) and appends the answers to the
// client's requests to `reply`. Commands may be split across calls.
std::string TelnetFromClient(TelnetState* state, std::string_view bytes, std::string* reply);

// The program's bytes for the client: each 255 byte doubled.
std::string TelnetToClient(std::string_view bytes);
