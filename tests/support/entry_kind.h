#pragma once
// What kind of directory entry stands at a path, for tests that put FIFOs,
// sockets, devices and links where ZORB expects its files.
#include <string>

namespace zorb {

// The kind of entry at a path, links not followed: 'f' plain, 'l' link,
// 'd' directory, 'p' FIFO, 's' socket, 'c' character device, '-' none.
char KindOf(const std::string& path);

}  // namespace zorb
