#pragma once
// Turns the bytes from the player's line into keys: function and cursor keys
// arrive as escape sequences and become 0 followed by the PC scan code; a NUL
// byte is dropped; every other byte is a key as it is (code page 437, no
// conversion). A sequence may arrive split over several reads; its start is
// held until the rest comes or the caller gives up waiting (FlushLineKeys).
#include <deque>
#include <string>
#include <string_view>

struct LineKeys {       // the decoder of one line
  std::string pending;  // the start of an escape sequence not yet complete
};

// Decodes `bytes`, appending the keys to `keys`; an unfinished sequence is
// kept in the decoder. Unknown complete sequences give no key.
void FeedLineKeys(LineKeys& decoder, std::string_view bytes, std::deque<int>& keys);

// True while the start of a sequence is held.
bool LineKeysWaiting(const LineKeys& decoder);

// No more bytes came in time: a held lone ESC becomes key 27, and the bytes
// after it in an unfinished sequence become keys of their own.
void FlushLineKeys(LineKeys& decoder, std::deque<int>& keys);
