#pragma once
// The module manager's key B: one slogan picked by the time of day.
#include <string>

namespace zorb {

// The number of slogans (indexes 0 to 40).
constexpr int kBumperStickerCount = 41;

// Slogan `index`, 0 to kBumperStickerCount - 1.
const std::string& BumperSticker(int index);

// The slogan index for a time of day: the same time always gives the same
// index, and the indexes are spread evenly over all 41.
int BumperStickerIndex(int hour, int minute, int second, int hundredths);

// Writes the header line, an empty line and a slogan in white.
void ShowBumperSticker();

}  // namespace zorb
