/*
 * Builds the version and usage texts and chooses between them by one command-line word. UsageText
 * starts with VersionText, so both show the same ZORB_VERSION, which the build must define or
 * compilation stops. RunZorb prints a non-empty answer and halts with 0 before it acts on any
 * mode.
 */
#include "app/program_info.h"

#include "dos/upper_case.h"
#include "platform/dos_files.h"

namespace zorb {

#ifndef ZORB_VERSION
#error "ZORB_VERSION comes from the project's version in CMakeLists.txt"
#endif

std::string VersionText() { return JoinTextLines({std::string("ZORB ") + ZORB_VERSION}); }

std::string UsageText() {
  return VersionText() +
         JoinTextLines({
             "More places for LORD's Other Places menu: page files and a page door.",
             "",
             "Usage: ZORB.EXE [mode]",
             "  CONFIG         the sysop's console: setup, install, uninstall, open",
             "                 places, maintenance, module manager (also with no",
             "                 mode, and whenever zorb.cfg is missing)",
             "  MAINT          the maintenance pass, run from LORD's batch file",
             "                 before LORD starts",
             "  DOOR <n> <p>   page <p> of the Other Places menu for node <n>, started",
             "                 by the page's loop batch file zorb<p>.bat",
             "  CHECK          checks the whole installation without writing, one line",
             "                 for each thing that is wrong",
             "  --version      the version; /?, -h or --help: this text",
             "",
             "zorb.cfg lives beside ZORB.EXE.",
         });
}

std::string ProgramInfoFor(const std::string& word) {
  if (word == "/?" || word == "-h" || word == "--help") return UsageText();
  // Only the bare word is folded to upper case: "Version" gets the version text, while "--Version"
  // matches nothing here and ends in the empty answer.
  if (word == "--version" || UpperCase(word) == "VERSION") return VersionText();
  return "";
}

}  // namespace zorb
