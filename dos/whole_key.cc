#include "dos/whole_key.h"

int ReadWholeKey(int (*readKey)()) {
  const int key = readKey();
  if (key == 0) readKey();
  return key;
}
