#pragma once
// The console's banner, shown when the sysop's console starts.

namespace zorb {

// Clears the local screen and draws ZORB's banner: the welcome line, an empty
// line, and the ZORB line growing dot by dot for one second.
void ShowBanner();

}  // namespace zorb
