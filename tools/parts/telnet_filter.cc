/*
 * Separates a telnet client's byte stream into program data and negotiation, and escapes the data
 * going back. TelnetGreeting comes first on a connection; then each block read goes through
 * TelnetFromClient with the same TelnetState, which remembers a command or line end cut off
 * between blocks. Answers gather in the caller's reply string, to be sent as they are, since
 * TelnetToClient would double their 255 bytes.
 */
#include "tools/parts/telnet_filter.h"

namespace {

std::string Command(unsigned char verb, unsigned char option) {
  return std::string{static_cast<char>(kTelnetIac), static_cast<char>(verb),
                     static_cast<char>(option)};
}

bool Offered(unsigned char option) { return option == kTelnetEcho || option == kTelnetSga; }

// Answers one request. Only a change of state is answered, so that the two
// sides never loop on acknowledgements.
void Negotiate(TelnetState* state, unsigned char verb, unsigned char option, std::string* reply) {
  // Refusing an option records nothing, so a repeated DO or WILL for it is refused each time.
  // Agreed options are recorded, and a repeat gets no answer.
  switch (verb) {
    case kTelnetDo:
      if (Offered(option)) {
        if (!state->we[option]) *reply += Command(kTelnetWill, option);
        state->we[option] = true;
      } else {
        *reply += Command(kTelnetWont, option);
      }
      break;
    case kTelnetDont:
      if (state->we[option]) *reply += Command(kTelnetWont, option);
      state->we[option] = false;
      break;
    case kTelnetWill:
      if (option == kTelnetSga) {
        if (!state->they[option]) *reply += Command(kTelnetDo, option);
        state->they[option] = true;
      } else {
        *reply += Command(kTelnetDont, option);
      }
      break;
    case kTelnetWont:
      if (state->they[option]) *reply += Command(kTelnetDont, option);
      state->they[option] = false;
      break;
  }
}

}  // namespace

std::string TelnetGreeting(TelnetState* state) {
  // Both options are marked as agreed before the client answers. Its DO ECHO then counts as an
  // acknowledgement and gets no reply, where otherwise a second WILL ECHO would go out.
  state->we[kTelnetEcho] = true;
  state->we[kTelnetSga] = true;
  return Command(kTelnetWill, kTelnetEcho) + Command(kTelnetWill, kTelnetSga);
}

std::string TelnetFromClient(TelnetState* state, std::string_view bytes, std::string* reply) {
  using Mode = TelnetState::Mode;
  std::string data;
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    switch (state->mode) {
      case Mode::Data:
        if (b == kTelnetIac) {
          state->mode = Mode::Command;
          break;
        }
        // Only one byte after a CR is swallowed: CR LF LF gives CR LF, because the flag is cleared
        // with the first LF.
        if (state->afterCr && (b == 0 || b == '\n')) {
          state->afterCr = false;
          break;
        }
        state->afterCr = b == '\r';
        data += c;
        break;
      case Mode::Command:
        if (b == kTelnetIac) {
          data += c;
          // An escaped 255 is data, so an LF after it no longer belongs to an earlier CR.
          state->afterCr = false;
          state->mode = Mode::Data;
        } else if (b >= kTelnetWill && b <= kTelnetDont) {
          // The verb is kept in the state because the option byte may come only with the next
          // call.
          state->verb = b;
          state->mode = Mode::Option;
        } else if (b == kTelnetSb) {
          state->mode = Mode::Sub;
        } else {
          state->mode = Mode::Data;  // NOP, AYT, GA and the like carry nothing
        }
        break;
      case Mode::Option:
        Negotiate(state, state->verb, b, reply);
        state->mode = Mode::Data;
        break;
      case Mode::Sub:
        if (b == kTelnetIac) state->mode = Mode::SubCommand;
        break;
      case Mode::SubCommand:
        // Only IAC SE ends a subnegotiation. A doubled 255 inside it returns to Sub, so a 240
        // right after the pair is still skipped as content.
        state->mode = b == kTelnetSe ? Mode::Data : Mode::Sub;
        break;
    }
  }
  return data;
}

std::string TelnetToClient(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    out += c;
    if (static_cast<unsigned char>(c) == kTelnetIac) out += c;
  }
  return out;
}
