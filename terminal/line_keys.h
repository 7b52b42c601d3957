#pragma once
// Turns the bytes from the player's line into keys: function and cursor keys
// arrive as escape sequences, or in DoorWay mode as a NUL and the PC scan
// code, and become 0 followed by the scan code; a NUL right after a CR is
// telnet's padding of Enter and dropped; every other byte is a key as it is
// (code page 437, no conversion). A sequence or a NUL may arrive split from
// the rest over several reads; it is held until the rest comes or the caller
// gives up waiting (FlushLineKeys).
#include <deque>
#include <string>
#include <string_view>

namespace zorb {

struct LineKeys {         // the decoder of one line
  std::string pending;    // the start of an escape sequence not yet complete
  bool scanNext = false;  // a DoorWay NUL came: the next byte is its scan code
  bool afterCr = false;   // the last byte was a CR
};

// Decodes `bytes`, appending the keys to `keys`; an unfinished sequence is
// kept in the decoder. Unknown complete sequences give no key.
void FeedLineKeys(LineKeys& decoder, std::string_view bytes, std::deque<int>& keys);

// True while the start of a sequence or a DoorWay NUL is held.
bool LineKeysWaiting(const LineKeys& decoder);

// No more bytes came in time: a held lone ESC becomes key 27, and the bytes
// after it in an unfinished sequence become keys of their own; a NUL without
// its scan code gives no key.
void FlushLineKeys(LineKeys& decoder, std::deque<int>& keys);

}  // namespace zorb
