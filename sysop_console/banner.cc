/*
 * Paints the banner and returns when the last dot has been drawn, so the caller waits for the
 * whole animation.
 */
#include "sysop_console/banner.h"

#include "platform/local_terminal.h"
#include "text/color_text.h"

namespace zorb {

namespace {

void WriteDots() {
  for (int i = 0; i < 10; ++i) {
    WriteColor(kLocalSink, "`2.");
    // Ten pauses make 500 ms, and two runs the full second.
    PauseMs(50);
  }
}

}  // namespace

void ShowBanner() {
  LocalClearScreen();
  WriteColorLine(kLocalSink, "`0Welcome to a revolutionary product by Halvorsk");
  WriteColorLine(kLocalSink, "");
  WriteDots();
  WriteColor(kLocalSink, " `%ZORB`2! ");
  WriteDots();
  WriteColorLine(kLocalSink, "");
}

}  // namespace zorb
