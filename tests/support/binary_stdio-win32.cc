// Files a Windows test opens through the C library are binary: googletest
// reads captured standard output with fopen(..., "r"), which would otherwise
// turn every CR LF into LF before a test can compare the bytes.
#include <fcntl.h>
#include <stdlib.h>

namespace zorb {

namespace {
const int kBinary = (_fmode = _O_BINARY);
}  // namespace

}  // namespace zorb
