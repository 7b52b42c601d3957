// The reader of a pipe, a file or the console under the Windows line drivers.
#include "doorkit/handle_line-win32.h"

#include <gtest/gtest.h>

#include <string>

namespace zorb {

namespace {

struct Pipe {
  Pipe() { CreatePipe(&read, &write, nullptr, 0); }
  ~Pipe() {
    CloseWrite();
    CloseHandle(read);
  }
  void Put(const std::string& bytes) {
    DWORD n = 0;
    WriteFile(write, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  }
  void CloseWrite() {
    if (write != nullptr) CloseHandle(write);
    write = nullptr;
  }
  HANDLE read = nullptr, write = nullptr;
};

bool Signalled(HANDLE event, DWORD ms) { return WaitForSingleObject(event, ms) == WAIT_OBJECT_0; }

TEST(HandleReaderTest, ReadsWhatArrivesOnceArmed) {
  Pipe pipe;
  HandleReader reader(pipe.read);
  HANDLE ready = reader.Arm();
  EXPECT_FALSE(Signalled(ready, 50));  // nothing there: the wait waits
  pipe.Put("12");
  ASSERT_TRUE(Signalled(ready, 5000));
  std::string bytes;
  EXPECT_EQ(reader.Take(bytes), LineStatus::Ok);
  EXPECT_EQ(bytes, "12");
  EXPECT_FALSE(Signalled(ready, 0));  // taken: the event is clear again
  EXPECT_FALSE(reader.Ended());
}

TEST(HandleReaderTest, LeavesThePipeAloneUntilArmed) {
  Pipe pipe;
  {
    HandleReader reader(pipe.read);
    pipe.Put("q");
    ASSERT_TRUE(Signalled(reader.Arm(), 5000));
    std::string bytes;
    reader.Take(bytes);
    EXPECT_EQ(bytes, "q");
  }
  // What comes after the door's last wait stays for the next program.
  pipe.Put("x");
  Sleep(100);
  char byte = 0;
  DWORD n = 0;
  ASSERT_TRUE(ReadFile(pipe.read, &byte, 1, &n, nullptr));
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(byte, 'x');
}

TEST(HandleReaderTest, EndOfThePipeIsLostAfterTheLastBytes) {
  Pipe pipe;
  HandleReader reader(pipe.read);
  pipe.Put("9");
  pipe.CloseWrite();
  std::string bytes;
  ASSERT_TRUE(Signalled(reader.Arm(), 5000));
  EXPECT_EQ(reader.Take(bytes), LineStatus::Ok);
  EXPECT_EQ(bytes, "9");
  ASSERT_TRUE(Signalled(reader.Arm(), 5000));
  EXPECT_EQ(reader.Take(bytes), LineStatus::Lost);
  EXPECT_TRUE(reader.Ended());
  EXPECT_TRUE(Signalled(reader.Arm(), 0));  // the end stays news
}

TEST(HandleSendTest, ClosedPipeIsLost) {
  Pipe pipe;
  std::string_view page = "page";
  EXPECT_EQ(HandleSend(pipe.write, page), LineStatus::Ok);
  EXPECT_EQ(page, "");  // all of it went out
  CloseHandle(pipe.read);
  pipe.read = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // for the destructor
  std::string_view more = "more";
  EXPECT_EQ(HandleSend(pipe.write, more), LineStatus::Lost);
}

}  // namespace

}  // namespace zorb
