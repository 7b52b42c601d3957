#include "platform/fd_io-posix.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace zorb {

namespace {

// Reads `fd` to its end.
std::string Drain(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

// A pipe far smaller than the text, non-blocking: the writes come back short
// and with EAGAIN while the reader is behind, and all of it arrives in order.
TEST(FdIoTest, WriteAllFinishesShortWritesOnAFullDescriptor) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
  fcntl(fds[1], F_SETPIPE_SZ, 4096);
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) text += std::to_string(i) + "\r\n";
  std::string got;
  std::thread reader([&] { got = Drain(fds[0]); });
  std::string_view rest = text;
  EXPECT_EQ(FdWriteAll(fds[1], rest), 0);
  EXPECT_TRUE(rest.empty());
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(got, text);
}

// A failed write gives its errno and leaves the unwritten bytes.
TEST(FdIoTest, WriteAllGivesTheErrorAndKeepsTheRest) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  std::string_view rest = "no reader";
  EXPECT_EQ(FdWriteAll(fds[1], rest), EPIPE);
  EXPECT_EQ(rest, "no reader");
  sigaction(SIGPIPE, &old, nullptr);
  close(fds[1]);
  EXPECT_EQ(FdWriteAll(fds[1], rest), EBADF);
}

}  // namespace

}  // namespace zorb
