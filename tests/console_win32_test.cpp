// navtap's output streams on Windows when they are redirected: a file or a pipe gets the bytes of
// each write unchanged, invalid UTF-8, NUL and CR included, with LF alone at the line ends. Each
// stream is looked at on its own, once, at its first write; so this one test sets both before
// anything is written.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/win32/windows_api.h"

namespace {

std::string readAll(HANDLE h) {
  std::string bytes;
  char buffer[4096];
  DWORD n = 0;
  while (::ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  return bytes;
}

TEST(Console, RedirectedStreamsGetTheBytesUnchanged) {
  using namespace std::string_literals;
  const std::string line = "$GPTXT,01,01,02,\x80\xff\xc3(\xed\xa0\x80 \0 caf\xc3\xa9\r*00\n"s;
  const std::string report = "2026/12/15 22:58:52 Broken pipe.\n";

  // Standard output to a file, standard error to a pipe.
  char path[MAX_PATH];
  char dir[MAX_PATH];
  ASSERT_NE(::GetTempPathA(MAX_PATH, dir), 0u);
  ASSERT_NE(::GetTempFileNameA(dir, "nvt", 0, path), 0u);
  HANDLE file = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  HANDLE pipeRead = nullptr, pipeWrite = nullptr;
  ASSERT_TRUE(::CreatePipe(&pipeRead, &pipeWrite, nullptr, 1 << 16));
  const HANDLE oldOut = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE oldErr = ::GetStdHandle(STD_ERROR_HANDLE);
  ASSERT_TRUE(::SetStdHandle(STD_OUTPUT_HANDLE, file));
  ASSERT_TRUE(::SetStdHandle(STD_ERROR_HANDLE, pipeWrite));

  navtap::platform::writeOut(line);
  navtap::platform::writeOut("");
  navtap::platform::writeOut("opening port COM3, baud 4800\n");
  navtap::platform::writeErr(report);

  ::SetStdHandle(STD_OUTPUT_HANDLE, oldOut);
  ::SetStdHandle(STD_ERROR_HANDLE, oldErr);
  ::CloseHandle(pipeWrite);
  EXPECT_EQ(readAll(pipeRead), report);
  ::CloseHandle(pipeRead);
  ::SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  EXPECT_EQ(readAll(file), line + "opening port COM3, baud 4800\n");
  ::CloseHandle(file);
  ::DeleteFileA(path);
}

}  // namespace
