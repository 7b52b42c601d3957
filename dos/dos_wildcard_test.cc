/*
 * Runs a table of pattern and name pairs through the matcher and prints both on a mismatch. The
 * rows cover the blank fill of short parts, the cut of long pattern parts, the dot that a star
 * does not cross, and names DOS could not hold.
 */
#include "dos/dos_wildcard.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(DosWildcardTest, MatchesAsADosSearchDid) {
  // "?" also matches the blank fill, so start.ba? takes START.BA; s?art.bat still refuses
  // SART.BAT, whose third place holds R where the pattern wants A. Only a pattern is cut to fit:
  // longfilename.txt finds LONGFILE.TXT, but verylongname.txt as a name matches nothing.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"3rdparty.da*", "3RDPARTY.DAT", true},
      {"3rdparty.da*", "3rdparty.da1", true},
      {"3rdparty.da*", "3RDPARTY.DA", true},
      {"3rdparty.da*", "3RDPARTY.DAT.BAK", false},
      {"3rdparty.da*", "3rdparty.dat~", false},
      {"3rdparty.da*", "3rdparty.da1.old", false},
      {"3rdparty.da*", "3rdparty", false},
      {"zorb*.bat", "zorb1.bat", true},
      {"zorb*.bat", "ZORB.BAT", true},
      {"zorb*.bat", "zorb1.bat.orig", false},
      {"zorb*.bat", "zorb10000.bat", false},
      {"*.bat", "Start.BAT", true},
      {"*.bat", "start.batch", false},
      {"*.bat", ".bat", false},
      {"ERROR.LOG", "error.log", true},
      {"ERROR.LOG", "ERROR.LOG1", false},
      {"start.ba?", "START.BA", true},
      {"start.ba?", "START.BAK", true},
      {"s?art.bat", "SMART.BAT", true},
      {"s?art.bat", "SART.BAT", false},
      {"*", "README", true},
      {"*", "README.TXT", false},
      {"*.*", "README.TXT", true},
      {"*.*", "README", true},
      {"*.*", ".hidden", false},
      {"*.*", "verylongname.txt", false},
      {"longfilename.txt", "LONGFILE.TXT", true},
      {"*.*", "a b.txt", false},
      {"*.bat", "a+b.bat", false},
      {"*.bat", "a,b.bat", false},
      {"*.bat", "a;b.bat", false},
      {"*.bat", "a=b.bat", false},
      {"*.bat", "[ab].bat", false},
      {"*.bat", "a|b.bat", false},
      {"*.bat", "a\tb.bat", false},
      {"*.*", "LONGFI~1.TXT", true},
      {"*.bat", "START-LD.BAT", true},
      {"zorb*.bat", "zorb2.bat~", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace

}  // namespace zorb
