/*
 * Picks a slogan by hashing the time of day and writes it to the local console. The clock's hour,
 * minute and second are joined with the hundredths read separately, mixed into an index and looked
 * up in a fixed table. No generator state is kept between draws, so the index depends on the time
 * alone.
 */
#include "sysop_console/bumper_stickers.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "text/color_text.h"

namespace zorb {

namespace {

// A slogan's index is its position here, and the table must hold exactly kBumperStickerCount
// entries: one too few would make a lookup throw, one too many would never be drawn. It is built
// on the first call and lives until the program ends, so references into it stay valid.
const std::vector<std::string>& BumperStickerTable() {
  static const std::vector<std::string> kTable = {
      "I Brake for Anything With More Hit Points Than Me.",
      "Honk If You Have Ever Been Eaten by a Dragon.",
      "I Traded My Horse for a Bigger Sword. Walking Home.",
      "Caution: Driver Levels Up Without Warning.",
      "No Matter Where You Go, There You Are.",
      "Forest Fights Are for Sissies. Real Warriors Flirt.",
      "Support Your Local Healer.",
      "\"Never Trust a Fairy,\" My Grandmother Always Said.",
      "I'd Rather Be Slaying Something.",
      "Keep Honking. Violet Likes the Attention.",
      "Out of Turns? Try Again Tomorrow.",
      "My Other Car is a Broom.",
      "Gone Questing. Back Never.",
      "If You Can Read This, My Horse Has Stopped Again.",
      "I Fought the Red Dragon and the Dragon Sent a Thank-You Note.",
      "My Therapist Says I Should Stop Fighting Dragons.",
      "This Cart Stops at Every Tavern Between Here and the Castle.",
      "?siht gnidaer llits uoy erA [Read Backwards]",
      "Warriors Do It With Sharper Objects.",
      "\"Just One More Turn\" Is Not a Lifestyle.",
      "My Child is an Honor Student at the Dark Cloak Tavern.",
      "Life Is Short. The Forest Is Long. Pack a Lunch.",
      "My Horse Has More Charm Than Your Horse.",
      "Powered by Ale and Questionable Decisions.",
      "I Count Sheep. Then I Fight Them.",
      "Lost in the Forest Since Level Two.",
      "Happiness is the Ball in the Fairway.",
      "Too Many Goblins, Not Enough Potions.",
      "Ask Me About My Enchanted Underwear.",
      "Real Sysops Never Reboot.",
      "Wizards Fix It Until It Is Broken.",
      "Insured by the Bank of Quietly Hoping.",
      "I Left My Armour in the Other Dungeon.",
      "Beware of Gnome. He Bites.",
      "Warning: I Stop Suddenly for Gold Coins.",
      "\"Are We There Yet?\" Asked the Hero.",
      "Late Again. The Troll Bridge Was Closed.",
      "Reality Is What Happens When the Modem Hangs Up.",
      "Be Nice to Your Sysop. It's Cheaper Than a Lawyer.",
      "Slow Down, My Mana Is Regenerating.",
      "Black Holes Suck.",
  };
  return kTable;
}

// The time of day now, to the hundredth of a second.
int HundredthsNow() {
  // Only the part below one second is kept: a count ending in 987 ms gives 987 / 10 = 98.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                          1000 / 10);
}

}  // namespace

// An index outside the table, a negative one included, throws std::out_of_range.
const std::string& BumperSticker(int index) { return BumperStickerTable().at(index); }

// The time becomes one count of hundredths since midnight: 13:05:07.42 gives ((13 * 60 + 5) * 60 +
// 7) * 100 + 42 = 4710742. The day's last value, 8639999, still fits an int.
int BumperStickerIndex(int hour, int minute, int second, int hundredths) {
  // A fresh generator seeded from the time on every draw: one step of
  // SplitMix64 spreads neighbouring hundredths over the whole table.
  uint64_t z = static_cast<uint64_t>(((hour * 60 + minute) * 60 + second) * 100 + hundredths);
  // The sums and products are meant to overflow, which unsigned arithmetic defines as wrapping at
  // 64 bits.
  z += 0x9E3779B97F4A7C15ULL;
  // A product carries changes only towards the higher bits, so each shift first folds the high
  // bits down into the low ones.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The remainder is taken while z is unsigned, so the index cannot be negative.
  return static_cast<int>(z % kBumperStickerCount);
}

void ShowBumperSticker() {
  ClockTime now = ClockNow();
  int index = BumperStickerIndex(now.hour, now.minute, now.second, HundredthsNow());
  WriteColorLine(kLocalSink, "");
  WriteColorLine(kLocalSink, "`2     The Return of the Bumper Sticker Funnies! `%by `!Halvorsk");
  WriteColorLine(kLocalSink, "");
  // The slogan passes through the colour writer, where a backquote starts a colour code, so no
  // slogan may hold one.
  WriteColorLine(kLocalSink, "`%" + BumperSticker(index));
}

}  // namespace zorb
