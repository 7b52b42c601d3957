/*
 * Returns the first code read; after a 0, a second read follows and its result is dropped.
 */
#include "dos/whole_key.h"

namespace zorb {

int ReadWholeKey(int (*readKey)()) {
  const int key = readKey();
  if (key == 0) readKey();
  return key;
}

}  // namespace zorb
