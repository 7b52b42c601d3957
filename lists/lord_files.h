#pragma once
// The names of the files ZORB keeps in LORD's directory, and the recognisers
// of those names: LORD's own list 3RDPARTY.DAT, the page files 3RDPARTY.DA1
// to .DA9 and the loop batch files ZORB1.BAT to ZORB9.BAT. Every name is
// built here, in the lower case ZORB gives a new file.
#include <string>
#include <string_view>

namespace zorb {

// LordDir + "3rdparty.dat", LORD's own list.
std::string ThirdPartyFileName(const std::string& lordDir);

// True when the name is LORD's 3RDPARTY.DAT rather than a page file: its
// upper-case copy holds "3RDPARTY.DAT".
bool IsThirdPartyName(std::string_view name);

// LordDir + "3rdparty.da" + N, the page file of page N (1 to 9).
std::string PageFileName(const std::string& lordDir, int page);

// As PageFileName, for the page as the door's argument gave it.
std::string PageFileName(const std::string& lordDir, std::string_view page);

// True for the bare name of one of ZORB's list files as ZORB names them:
// "3rdparty.dat" or "3rdparty.da" + a digit from 1 to 9.
bool IsListFileName(std::string_view name);

// LordDir + "zorb" + N + ".bat", the loop batch file of page N (1 to 9).
std::string LoopBatchFileName(const std::string& lordDir, int page);

}  // namespace zorb
