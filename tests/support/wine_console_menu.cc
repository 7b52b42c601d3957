/*
 * Steps through the console's menu over pipes, waiting for a known text before each key so that no
 * key runs ahead of its prompt.
 */
#include "tests/support/wine_console_menu.h"

#include <gtest/gtest.h>

#include "tests/support/plain_text.h"

namespace zorb {

// A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void PastMoreToMenu(WineProcess& console) {
  ASSERT_TRUE(console.WaitFor("MORE")) << PlainText(console.Output());
  console.Send(" ");
  ASSERT_TRUE(console.WaitFor(kConsoleMenu)) << PlainText(console.Output());
}

void InstallFromMenu(WineProcess& console) {
  ASSERT_TRUE(console.WaitFor(kConsoleMenu)) << console.Output() << console.Errors();
  console.Send("i");
  ASSERT_TRUE(console.WaitFor("Installed!")) << console.Output();
  ASSERT_NO_FATAL_FAILURE(PastMoreToMenu(console));
}

}  // namespace zorb
