#include "sysop_console/local_read_line.h"

#include "platform/local_terminal.h"
#include "text/color_text.h"

namespace zorb {

std::string LocalReadLine(const std::string& initial) {
  WriteColor(kLocalSink, initial);
  std::string buffer = initial;
  for (;;) {
    int key = LocalReadKey();
    if (key == 13) {
      LocalWrite("\r\n");
      return buffer;
    }
    if (key == 8) {
      if (!buffer.empty()) {
        buffer.pop_back();
        LocalWrite("\b \b");
      }
      continue;
    }
    // A function or cursor key ends the input as it stands, its scan code
    // left for the next key read.
    if (key == 0) return buffer;
    LocalWrite(std::string(1, static_cast<char>(key)));
    if (buffer.size() < kMaxColorText) buffer += static_cast<char>(key);
  }
}

}  // namespace zorb
