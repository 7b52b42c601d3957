/*
 * Runs the sysop's menu as an endless loop: draw the menu, wait for a valid key, run the chosen
 * task, and draw again when it returns. Q leaves the loop by ending the program.
 */
#include "sysop_console/config_mode.h"

#include "lists/maintenance_screen.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "sysop_console/banner.h"
#include "sysop_console/console_keys.h"
#include "sysop_console/first_run_setup.h"
#include "sysop_console/install.h"
#include "sysop_console/module_manager.h"
#include "sysop_console/open_slots.h"
#include "sysop_console/uninstall.h"
#include "text/color_text.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

namespace {

void ShowMainMenu() {
  // The banner is drawn again with each menu, so every return to the menu takes its second of
  // dots.
  ShowBanner();
  WriteColorLine(kLocalSink, "");
  WriteColorLine(kLocalSink, "`2        (`5I`2)nstall ZORB into your LORD Batch File");
  WriteColorLine(kLocalSink, "`2        (`5U`2)ninstall ZORB");
  WriteColorLine(kLocalSink, "`2        (`5C`2)hange Crucial ZORB Values");
  WriteColorLine(kLocalSink, "`2        (`5R`2)un ZORB in Maintenance Mode");
  WriteColorLine(kLocalSink, "`2        (`5T`2)he Incredible IGM Manager");
  WriteColorLine(kLocalSink, "");
  WriteColorLine(kLocalSink, "`2        (`%Q`2)uit the ZORB Config System");
}

}  // namespace

void RunConfig() {
  // Setup either returns after writing the configuration or ends the program, so the menu is not
  // reached when no batch file was chosen.
  if (!FileExists(ProgramConfigPath())) FirstRunSetup();
  for (;;) {
    ShowMainMenu();
    // Only letters in this string can come back, so the switch needs no default. A new entry needs
    // its letter here, a case below and a line in the menu.
    switch (ReadChoiceKey("CIQRTU")) {
      case 'I':
        InstallIntoBatch();
        break;
      case 'U':
        Uninstall();
        break;
      case 'C':
        ChangeOpenSlots();
        break;
      case 'R':
        ShowMaintenancePass(false);  // the sysop watches: back to the menu after MORE
        break;
      case 'T':
        ModuleManager();
        break;
      case 'Q':
        HaltProgram(0);
    }
  }
}

}  // namespace zorb
