/*
 * Feeds tables of names and of pattern and name pairs to the two functions, printing the entry
 * that fails. The rows do not depend on each other.
 */
#include "platform/dos_wildcard.h"

#include <gtest/gtest.h>

namespace {

// The limits are tried from both sides: ABCDEFGH.IJK fills 8 and 3 exactly, ABCDEFGHI.JK and
// A.IJKL are one over. The tilde is allowed, as in LONGFI~1.TXT; "3rdparty.dat~" fails for its
// extension of four.
TEST(DosWildcardTest, OnlyNamesDosCouldHold) {
  struct Case {
    const char* name;
    bool dos;
  } cases[] = {
      {"3RDPARTY.DAT", true},
      {"3rdparty.da1", true},
      {"ZORB1.BAT", true},
      {"A", true},
      {"LONGFI~1.TXT", true},
      {"START-LD.BAT", true},
      {"3RDPARTY.DAT.BAK", false},
      {"3rdparty.dat~", false},
      {"3rdparty.da1.old", false},
      {"ZORBSAVED.BAT", false},
      {".3RDPARTY.DAT", false},
      {"NAME.", false},
      {"TWO WORD.BAT", false},
      {"A+B.BAT", false},
      {"", false},
      {"ABCDEFGH.IJK", true},
      {"ABCDEFGHI.JK", false},
      {"A.IJKL", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDosName(c.name), c.dos) << c.name;
}

// "zorb1.bak.bat" would match part by part, since "zorb*" takes "zorb1.bak"; the name check
// refuses it for that dotted name part of nine. "*.*" takes README because its second star matches
// the empty extension.
TEST(DosWildcardTest, EachPartMatchesOnItsOwn) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"3rdparty.da*", "3RDPARTY.DAT", true},
      {"3rdparty.da*", "3rdparty.da1", true},
      {"3rdparty.da*", "3RDPARTY.DA", true},  // "*" takes an empty run too
      {"3rdparty.da*", "3RDPARTY.DAT.BAK", false},
      {"3rdparty.da*", "3rdparty.dat~", false},
      {"3rdparty.da*", "3rdparty.da1.old", false},
      {"3rdparty.da*", "3rdparty.bak", false},
      {"zorb*.bat", "zorb1.bat", true},
      {"zorb*.bat", "ZORB.BAT", true},
      {"zorb*.bat", "Zorb9.Bat", true},
      {"zorb*.bat", "zorb1.bat.bak", false},
      {"zorb*.bat", "zorb1.bat~", false},
      {"zorb*.bat", "zorbsaved.bat", false},  // a name part of nine
      {"zorb*.bat", "zorb1.bak.bat", false},
      {"zorb*.bat", "zorb1.batch", false},
      {"3RDPARTY.DA?", "3rdparty.da1", true},
      {"3RDPARTY.DA?", "3RDPARTY.DA", false},  // "?" is one character
      {"*.*", "README", true},
      {"*.*", "README.TXT", true},
      {"*", "README", true},
      {"*", "README.TXT", false},  // no dot: no extension
      {"*.bat", "start.bat", true},
      {"error.log", "ERROR.LOG", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesDosWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
