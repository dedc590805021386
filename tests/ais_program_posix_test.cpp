// navtap-ais run as a child process on small files, standard input, a FIFO and a
// pseudo-terminal: what it writes to standard output and standard error, byte for byte, and its
// exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_folder.h"
#include "support/process.h"
#include "support/pty.h"

namespace {

namespace fs = std::filesystem;

// A type 1 position report and gpsdecode's line for it (device aside), scaled and unscaled.
const std::string kType1 = "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A";
std::string type1(const std::string& device) {
  return R"({"class":"AIS","device":")" + device +
         R"(","type":1,"repeat":0,"mmsi":371798000,"scaled":true,"status":0,)"
         R"("status_text":"Under way using engine","turn":"fastleft","speed":12.3,)"
         R"("accuracy":true,"lon":-123.395383,"lat":48.381633,"course":224.0,"heading":215,)"
         R"("second":33,"maneuver":0,"raim":false,"radio":34017})"
         "\n";
}
std::string type1Unscaled(const std::string& device) {
  return R"({"class":"AIS","device":")" + device +
         R"(","type":1,"repeat":0,"mmsi":371798000,"scaled":false,"status":0,)"
         R"("status_text":"Under way using engine","turn":-127,"speed":123,"accuracy":true,)"
         R"("lon":-74037230,"lat":29028980,"course":2240,"heading":215,"second":33,)"
         R"("maneuver":0,"raim":false,"radio":34017})"
         "\n";
}
// A type 5 message in two fragments.
const std::string kType5a =
    "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C";
const std::string kType5b = "!AIVDM,2,2,1,A,88888888880,2*25";
std::string type5(const std::string& device) {
  return R"({"class":"AIS","device":")" + device +
         R"(","type":5,"repeat":0,"mmsi":351759000,"scaled":true,"imo":9134270,)"
         R"("ais_version":0,"callsign":"3FOF8","shipname":"EVER DIADEM","shiptype":70,)"
         R"("shiptype_text":"Cargo - all ships of this type","to_bow":225,"to_stern":70,)"
         R"("to_port":1,"to_starboard":31,"epfd":1,"epfd_text":"GPS","eta":"05-15T14:00Z",)"
         R"("draught":12.2,"destination":"NEW YORK","dte":0})"
         "\n";
}
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
// A type 1 message of 163 bits (sample.aivdm), shorter than its type's 168: the decoder
// refuses it.
const std::string kShortType1 = "!AIVDM,1,1,,A,13aIkM@P00PJ@qPNL=e@0?wJ28JO,5*63";

// A folder of its own for each test's files, removed afterwards.
class AisProgram : public test::FileFolder {
 protected:
  AisProgram() : FileFolder("navtap-ais-test-") {}
};

test::RunResult ais(std::vector<std::string> args) {
  std::vector<std::string> command = {NAVTAP_AIS_BINARY};
  command.insert(command.end(), args.begin(), args.end());
  return test::runProgram(command);
}

// navtap-ais with args (shell words), its standard input from the file at path.
test::RunResult aisStdin(const std::string& path, const std::string& args) {
  return test::runProgram({"sh", "-c", "f=$1 && shift && exec \"$@\" " + args + " <\"$f\"", "sh",
                           path, NAVTAP_AIS_BINARY});
}

TEST_F(AisProgram, EachMessageIsOneLineOfGpsdsJson) {
  // Fragments joined, other sentences passed over, lines ending in CR LF or nothing.
  const std::string path =
      file("a.nmea", kGga + "\r\n" + kType5a + "\n" + kType1 + "\n" + kType5b + "\r\n" + kType1);
  test::RunResult r = ais({path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, type1(path) + type5(path) + type1(path));
  EXPECT_EQ(r.err, "");

  r = ais({"-u", path});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, type1Unscaled(path).size()), type1Unscaled(path));
}

TEST_F(AisProgram, StandardInputIsTheDeviceStdin) {
  const std::string path = file("in.nmea", kType1 + "\n");
  for (const std::string args : {"", "-", "-u -"}) {
    SCOPED_TRACE(args);
    test::RunResult r = aisStdin(path, args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, args == "-u -" ? type1Unscaled("stdin") : type1("stdin"));
  }
}

TEST_F(AisProgram, WhatIsNotWrittenIsCountedAndSetsStatusOne) {
  // A refused line, an orphan fragment, a message the decoder refuses as short, a message left
  // unfinished.
  const std::string path = file("faults.nmea", kType1 + "\nbad\n" + kType5b + "\n" + kShortType1 +
                                                   "\n" + kGga + "\n" + kType5a + "\n");
  test::RunResult r = ais({"-s", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, type1(path));
  EXPECT_EQ(r.err,
            "lines: 6\n"
            "not AIS: 1\n"
            "refused: 1 (start_character 1)\n"
            "fragments: 4\n"
            "fragments dropped: 2 (orphans 1)\n"
            "messages: 2\n"
            "written: 1 (type 1 1)\n"
            "broken: 1 (unfinished 1)\n"
            "not decoded: 1 (short_message 1)\n");

  // A clean file gives status 0 and counts to match.
  r = ais({"-s", file("clean.nmea", kType1 + "\n" + kGga + "\n")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "lines: 2\nnot AIS: 1\nrefused: 0\nfragments: 1\nfragments dropped: 0\nmessages: 1\n"
            "written: 1 (type 1 1)\nbroken: 0\nnot decoded: 0\n");
}

TEST_F(AisProgram, FragmentsOfTwoFilesNeverMakeOneMessage) {
  const std::string first = file("first.nmea", kType5a + "\n");
  const std::string second = file("second.nmea", kType5b + "\n");
  test::RunResult r = ais({"-s", first, second});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("fragments dropped: 2 (orphans 1)\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("broken: 1 (unfinished 1)\n"), std::string::npos) << r.err;
}

TEST_F(AisProgram, OtherSentencesCountTowardTheWindowOfAMessagesFragments) {
  // The assembler's window is of sentences of any type: 64 GGA between two fragments break
  // their message, 63 do not.
  std::string gga63;
  for (int i = 0; i < 63; ++i) gga63 += kGga + "\n";
  const std::string near = file("near.nmea", kType5a + "\n" + gga63 + kType5b + "\n");
  test::RunResult r = ais({near});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, type5(near));

  const std::string far = file("far.nmea", kType5a + "\n" + gga63 + kGga + "\n" + kType5b + "\n");
  r = ais({"-s", far});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("broken: 1 (timed_out_sentences 1)\n"), std::string::npos) << r.err;
}

TEST_F(AisProgram, AnUnreadableFileIsReportedAndTheOthersAreRead) {
  const std::string good = file("good.nmea", kType1 + "\n");
  const std::string missing = (dir_ / "missing.nmea").string();
  test::RunResult r = ais({missing, good, dir_.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, type1(good));
  EXPECT_EQ(r.err, "navtap-ais: " + missing + ": No such file or directory\nnavtap-ais: " +
                       dir_.string() + ": Is a directory\n");
}

TEST_F(AisProgram, CommandLine) {
  test::RunResult r = ais({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: navtap-ais [-u] [-s] [--] [FILE...]\n", 0), 0u) << r.out;
  r = ais({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("navtap-ais ", 0), 0u);
  r = ais({"-x"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "navtap-ais: unknown option '-x'\nTry 'navtap-ais --help' for more information.\n");
  // After --, a dashed name is a file.
  r = ais({"--", "-u"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "navtap-ais: -u: No such file or directory\n");
}

TEST_F(AisProgram, OutputThatCannotBeWrittenIsAnError) {
  const std::string path = file("a.nmea", kType1 + "\n");
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  test::RunResult r = test::NavtapProcess::startProgram({NAVTAP_AIS_BINARY, path}, {}, full).wait();
  ::close(full);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "navtap-ais: write error: No space left on device\n");

  r = test::NavtapProcess::startProgram({NAVTAP_AIS_BINARY, path}, {}, test::kClosedStream).wait();
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "navtap-ais: write error: Bad file descriptor\n");
}

TEST_F(AisProgram, AMessageGoesOutAsSoonAsItsLastFragmentIsRead) {
  // A FIFO that stays open, like a feed through a pipe: each message must come before the end
  // of the input, and a message only once its last fragment is in.
  const std::string fifo = (dir_ / "feed.nmea").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test::NavtapProcess run = test::NavtapProcess::startProgram({NAVTAP_AIS_BINARY, fifo});
  const int writer = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);  // waits for navtap-ais's open
  ASSERT_GE(writer, 0);
  const std::string first = kType1 + "\n" + kType5a + "\n";
  ASSERT_EQ(::write(writer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  EXPECT_TRUE(run.waitForOut(type1(fifo), std::chrono::seconds(20))) << run.outSoFar();
  EXPECT_EQ(run.outSoFar(), type1(fifo));
  const std::string second = kType5b + "\n";
  ASSERT_EQ(::write(writer, second.data(), second.size()), static_cast<ssize_t>(second.size()));
  EXPECT_TRUE(run.waitForOut(type5(fifo), std::chrono::seconds(20))) << run.outSoFar();
  ::close(writer);
  test::RunResult r = run.wait();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, type1(fifo) + type5(fifo));
}

TEST_F(AisProgram, AReceiverOnAPseudoTerminalIsReadAsItSends) {
  test::Pty pty = test::Pty::open();
  test::NavtapProcess run = test::NavtapProcess::startProgram({NAVTAP_AIS_BINARY, pty.slavePath()});
  pty.write(kType1 + "\r\n");
  EXPECT_TRUE(run.waitForOut(type1(pty.slavePath()), std::chrono::seconds(20))) << run.outSoFar();
  // The receiver goes: the read fails, which is reported, after the message.
  pty.closeMaster();
  test::RunResult r = run.wait();
  EXPECT_EQ(r.out, type1(pty.slavePath()));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("navtap-ais: " + pty.slavePath() + ": ", 0), 0u) << r.err;
}

}  // namespace
