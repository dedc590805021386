// navtap-check run as a child process on real files and on standard input: what it writes to
// standard output and standard error, byte for byte, and its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_folder.h"
#include "support/process.h"
#include "support/wine.h"

namespace {

namespace fs = std::filesystem;

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kMtk = "$PMTK001,604,3*32";
const std::string kNotStart = "nmea: sentence does not start with a '$' or '!'";

// A folder of its own for each test's files, removed afterwards.
class CheckProgram : public test::FileFolder {
 protected:
  CheckProgram() : FileFolder("navtap-check-test-") {}
};

bool underWine() {
  const char* exe = std::getenv("NAVTAP_CHECK_EXE");
  return exe != nullptr && *exe != '\0';
}

// The command that starts navtap-check: the native build's, or wine64 and navtap-check.exe.
std::vector<std::string> checkCommand() {
  if (!underWine()) return {NAVTAP_CHECK_BINARY};
  return {std::getenv("NAVTAP_WINE"), std::getenv("NAVTAP_CHECK_EXE")};
}

// The system's text for a file that does not exist, and what a folder opened as a file gives
// (the same words on both systems).
std::string noSuchFile() {
  return underWine() ? test::windowsErrorText(test::kErrorFileNotFound)
                     : "No such file or directory";
}
std::string aFolder() { return "Is a directory"; }

test::RunResult check(std::vector<std::string> args) {
  std::vector<std::string> command = checkCommand();
  command.insert(command.end(), args.begin(), args.end());
  return test::runProgram(command);
}

// navtap-check started in the folder dir with args (shell words), its standard input from the
// file at path.
test::RunResult checkIn(const std::string& dir, const std::string& args, const std::string& path) {
  std::vector<std::string> command = {
      "sh", "-c", "cd \"$0\" && f=$1 && shift && exec \"$@\" " + args + " <\"$f\"", dir, path};
  for (const std::string& word : checkCommand()) command.push_back(word);
  return test::runProgram(command);
}

test::RunResult checkStdin(const std::string& path, const std::string& args = "") {
  return checkIn("/", args, path);
}

TEST_F(CheckProgram, ReportsEveryRefusedLineAndGoesOn) {
  std::string path = file("gps.nmea", "$GPGG\r\n" + kGga + "\r\n" + "$GPGGA,1*00\r\n" + kMtk +
                                          "\r\n\r\n" + kGga + "\r\nxyz");
  test::RunResult r = check({path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, path + ":1: nmea: sentence does not contain checksum separator\n" + path +
                       ":3: nmea: sentence checksum mismatch [4B != 00]\n" + path +
                       ":5: nmea: can not parse empty input\n" + path + ":7: " + kNotStart + "\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(CheckProgram, AFileWithoutFaultsPassesSilently) {
  std::string path = file("good.nmea", kGga + "\r\n" + kMtk + "\r\n" + kGga);
  test::RunResult r = check({path});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

TEST_F(CheckProgram, BytesReachTheParserUnchanged) {
  // NUL, 0x1A (which a text-mode read on Windows takes for the end), bytes above 0x7F, and a CR
  // CR LF, whose line keeps one CR: only the line rule touches the bytes.
  std::string bytes =
      std::string("$GP\0GGA*00\n", 11) + "\x1a\n" + "\xc3\xa9\n" + kMtk + "\r\r\n" + kGga;
  std::string path = file("bytes.nmea", bytes);
  test::RunResult r = check({path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, path + ":1: nmea: sentence checksum mismatch [56 != 00]\n" + path +
                       ":2: " + kNotStart + "\n" + path + ":3: " + kNotStart + "\n");
}

TEST_F(CheckProgram, ALineTooLongIsOneReportAndCheckingGoesOn) {
  std::string path =
      file("long.nmea", std::string(65535, 'x') + "\n" + std::string(65536, 'y') + "\n" + kGga +
                            "\n" + std::string(200000, 'z') + "\r\n" + kMtk + "\n");
  test::RunResult r = check({path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, path + ":1: " + kNotStart + "\n" + path + ":2: line scanner: token too long\n" +
                       path + ":4: line scanner: token too long\n");
}

TEST_F(CheckProgram, StandardInputWhenNoFileIsGivenOrForADash) {
  std::string path = file("in.nmea", kGga + "\nbad\n");
  for (const std::string& args : {std::string(""), std::string("-"), std::string("-- -")}) {
    SCOPED_TRACE(args);
    test::RunResult r = checkStdin(path, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "-:2: " + kNotStart + "\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CheckProgram, AnUnreadableFileIsReportedAndTheOthersAreChecked) {
  std::string bad = file("bad.nmea", "bad\n");
  std::string good = file("good.nmea", kGga + "\n");
  std::string missing = (dir_ / "missing.nmea").string();
  std::string folder = dir_.string();

  test::RunResult r = check({missing, bad, folder, good});
  EXPECT_EQ(r.status, 2);  // the unreadable files win over the refused line
  EXPECT_EQ(r.out, bad + ":1: " + kNotStart + "\n");
  EXPECT_EQ(r.err, "navtap-check: " + missing + ": " + noSuchFile() + "\n" +
                       "navtap-check: " + folder + ": " + aFolder() + "\n");

  r = check({good, missing});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

TEST_F(CheckProgram, ANameWithNonAsciiLettersOpens) {
  std::string path = file("Kalmarsund-\xc3\xa5\xc3\xa4\xc3\xb6.nmea", "bad\n");
  test::RunResult r = check({path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, path + ":1: " + kNotStart + "\n");
}

TEST_F(CheckProgram, TheSummaryGoesToStandardError) {
  std::string a = file("a.nmea", kGga + "\n" + kMtk + "\nbad\n" + std::string(70000, 'x'));
  std::string b = file("b.nmea", kGga + "\n\n");
  for (const char* option : {"-s", "--summary"}) {
    SCOPED_TRACE(option);
    test::RunResult r = check({option, a, b});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, a + ":3: " + kNotStart + "\n" + a + ":4: line scanner: token too long\n" + b +
                         ":2: nmea: can not parse empty input\n");
    EXPECT_EQ(r.err,
              "lines: 6\n"
              "accepted: 3 (GGA 2, MTK001 1)\n"
              "refused: 3 (empty_input 1, start_character 1, line_too_long 1)\n");
  }
  test::RunResult r = check({b, "-s"});  // an option may follow the files
  EXPECT_EQ(r.err, "lines: 2\naccepted: 1 (GGA 1)\nrefused: 1 (empty_input 1)\n");
  std::string good = file("good.nmea", kGga + "\n");
  r = check({"-s", good});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "lines: 1\naccepted: 1 (GGA 1)\nrefused: 0\n");
}

TEST_F(CheckProgram, CommandLine) {
  const std::string help = "usage: navtap-check [-s] [--] [FILE...]\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart;  // standard output begins with it
    std::string err;
  };
  const Case cases[] = {
      {{"-h"}, 0, help, ""},
      {{"--help"}, 0, help, ""},
      {{"-s", "nothing.nmea", "--help"}, 0, help, ""},
      {{"--version"}, 0, "navtap-check 0.3.0\n", ""},
      {{"-x"},
       2,
       "",
       "navtap-check: unknown option '-x'\nTry 'navtap-check --help' for more information.\n"},
      {{"--summary=yes", "-h"}, 0, help, ""},  // help wins
      {{"--sum"},
       2,
       "",
       "navtap-check: unknown option '--sum'\nTry 'navtap-check --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    test::RunResult r = check(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart);
    if (c.outStart.empty()) {
      EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(r.err, c.err);
  }
}

// navtap-check started with standard output (and standard error) given as descriptors, under a
// shell that ignores SIGPIPE when ignorePipe is set.
test::RunResult checkWith(const std::vector<std::string>& args, int stdoutFd, int stderrFd = -1,
                          bool ignorePipe = false) {
  std::vector<std::string> command;
  if (ignorePipe) command = {"sh", "-c", "trap '' PIPE && exec \"$@\"", "sh"};
  for (const std::string& word : checkCommand()) command.push_back(word);
  command.insert(command.end(), args.begin(), args.end());
  return test::NavtapProcess::startProgram(command, {}, stdoutFd, stderrFd).wait();
}

// A descriptor that the test closes when it goes.
struct Fd {
  int fd;
  explicit Fd(int opened) : fd(opened) { EXPECT_GE(fd, 0); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { ::close(fd); }
};

// A pipe whose read end is already closed: its write end.
Fd pipeWithoutReader() {
  int ends[2] = {-1, -1};
  EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  ::close(ends[0]);
  return Fd(ends[1]);
}

// The system's text for a write that failed so, natively or under Wine.
std::string writeErrorText(const char* posix, unsigned long windowsCode) {
  return "navtap-check: write error: " +
         (underWine() ? test::windowsErrorText(windowsCode) : std::string(posix)) + "\n";
}

TEST_F(CheckProgram, OutputThatCannotBeWrittenIsAnError) {
  // Under Wine the codes are those of the Unix errors beneath: a read-only descriptor's EBADF is
  // an invalid handle (Windows says access denied, 5), a pipe's EPIPE is "not connected"
  // (Windows: ERROR_NO_DATA, 232). What matters is that the write fails and says why.
  constexpr unsigned long kErrorDiskFull = 112, kErrorPipeNotConnected = 233;
  const std::string bad = file("bad.nmea", "bad\n" + kGga + "\n");
  const std::string good = file("good.nmea", kGga + "\n");
  const std::string noSpace = writeErrorText("No space left on device", kErrorDiskFull);
  Fd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  Fd readOnly(::open(good.c_str(), O_RDONLY | O_CLOEXEC));
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int out, err;  // descriptors for the streams (-1: a file the test reads)
    std::string wantErr;
  };
  const Case cases[] = {
      {"a report to a full device", {bad}, full.fd, -1, noSpace},
      {"the help", {"--help"}, full.fd, -1, noSpace},
      {"the version", {"--version"}, full.fd, -1, noSpace},
      {"a report to a file open for reading only",
       {bad},
       readOnly.fd,
       -1,
       writeErrorText("Bad file descriptor", test::kErrorInvalidHandle)},
      {"the summary on a full standard error", {"-s", good}, -1, full.fd, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RunResult r = checkWith(c.args, c.out, c.err);
    EXPECT_EQ(r.status, 2);
    if (c.err < 0) {
      EXPECT_EQ(r.err, c.wantErr);
    }
  }

  // A pipe without a reader: SIGPIPE ends navtap-check as it ends cat, unless whoever started it
  // ignores the signal. Wine's own process ignores it, so there the write fails.
  Fd pipe = pipeWithoutReader();
  test::RunResult r = checkWith({bad}, pipe.fd);
  EXPECT_EQ(r.status, underWine() ? 2 : 128 + SIGPIPE);
  EXPECT_EQ(r.err, underWine() ? writeErrorText("", kErrorPipeNotConnected) : "");
  r = checkWith({bad}, pipe.fd, -1, true);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, writeErrorText("Broken pipe", kErrorPipeNotConnected));

  if (!underWine()) {  // under Wine the loader's own files take a closed descriptor's number
    r = checkWith({bad}, test::kClosedStream);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "navtap-check: write error: Bad file descriptor\n");
  }
}

TEST_F(CheckProgram, AReportGoesOutAsSoonAsItsLineIsRead) {
  // A FIFO that stays open, like a receiver's log being written: the bad line's report must come
  // before the end of the input.
  const std::string fifo = (dir_ / "live.nmea").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> command = checkCommand();
  command.push_back(fifo);
  test::NavtapProcess check = test::NavtapProcess::startProgram(command);
  Fd writer(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));  // waits for navtap-check's open
  const std::string lines = kGga + "\nbad\n" + kGga + "\n";
  ASSERT_EQ(::write(writer.fd, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  const std::string report = fifo + ":2: " + kNotStart + "\n";
  EXPECT_TRUE(check.waitForOut(report, std::chrono::seconds(20))) << check.outSoFar();
  ::close(writer.fd);
  writer.fd = -1;
  test::RunResult r = check.wait();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, report);
}

TEST_F(CheckProgram, WildcardsAreExpandedOnWindowsAsByAPosixShell) {
  // A POSIX shell expands *.nmea before the program starts; on Windows navtap-check does it
  // itself: the files that match, sorted regardless of case, no folders. Natively the name
  // arrives as it is, and is no file.
  const std::string b = file("b.nmea", "bad\n");
  const std::string a = file("A.nmea", "bad\n");
  file("c.txt", "bad\n");
  fs::create_directories(dir_ / "folder.nmea");
  const std::string pattern = dir_.string() + "/*.nmea";
  const std::string none = dir_.string() + "/none*.nmea";
  test::RunResult r = check({pattern, none});
  EXPECT_EQ(r.status, 2);
  constexpr unsigned long kErrorInvalidName = 123;  // a name with * opened as a file
  if (underWine()) {
    EXPECT_EQ(r.out, a + ":1: " + kNotStart + "\n" + b + ":1: " + kNotStart + "\n");
    EXPECT_EQ(r.err,
              "navtap-check: " + none + ": " + test::windowsErrorText(kErrorInvalidName) + "\n");
  } else {
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "navtap-check: " + pattern + ": " + noSuchFile() + "\n" +
                         "navtap-check: " + none + ": " + noSuchFile() + "\n");
  }
}

TEST_F(CheckProgram, APathLongerThan260CharactersOpens) {
  fs::path deep = dir_;
  for (int i = 0; i < 3; ++i) deep /= std::string(100, static_cast<char>('a' + i));
  fs::create_directories(deep);
  std::string path = (deep / "long.nmea").string();
  std::ofstream(path, std::ios::binary) << "bad\n";
  ASSERT_GT(path.size(), 300u);
  test::RunResult r = check({path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, path + ":1: " + kNotStart + "\n");
}

TEST_F(CheckProgram, AfterTwoDashesADashedNameIsAFile) {
  std::string path = file("-s", "bad\n");
  test::RunResult r = checkIn(dir_.string(), "-- -s", "/dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "-s:1: " + kNotStart + "\n");
  EXPECT_EQ(r.err, "");  // no summary: -s was the file
}

}  // namespace
