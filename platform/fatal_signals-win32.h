#pragma once
// What only the Windows host's crash handling has.
#include <string_view>

namespace zorb {

// The bytes FatalSignalsSetScreenRestore keeps, taken: the crash handler
// writes nothing more. The local terminal puts the screen back with them
// itself at a crash on a console, while the console still draws what ZORB
// drew (its VT mode, or the console API); the view is of a buffer that
// stays.
std::string_view FatalSignalsTakeScreenRestore();

}  // namespace zorb
