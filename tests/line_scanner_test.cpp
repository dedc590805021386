// The line scanner against scripted byte sources: chunks, empty reads, errors and end of stream
// in, lines and the final error out.
#include "intake/line_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One scripted read. Bytes that do not fit the room offered stay for the next read, as they
// would in a driver's queue; the error or end of stream comes with the last of them.
struct Step {
  std::string bytes;
  std::optional<std::string> error;
  bool endOfStream = false;
};

Step data(std::string bytes) { return {std::move(bytes), std::nullopt, false}; }
Step failure(std::string message, std::string bytes = "") {
  return {std::move(bytes), std::move(message), false};
}
Step end(std::string bytes = "") { return {std::move(bytes), std::nullopt, true}; }

class ScriptedSource : public navtap::intake::ByteSource {
 public:
  explicit ScriptedSource(std::vector<Step> script) : script_(std::move(script)) {}

  navtap::intake::Chunk read(std::span<char> buffer) override {
    rooms.push_back(buffer.size());
    if (next_ == script_.size()) {
      return {0, navtap::Error{"read past the end of the script"}, false};
    }
    Step& s = script_[next_];
    std::size_t n = std::min(buffer.size(), s.bytes.size());
    std::memcpy(buffer.data(), s.bytes.data(), n);
    s.bytes.erase(0, n);
    if (!s.bytes.empty()) return {n, std::nullopt, false};
    ++next_;
    std::optional<navtap::Error> error;
    if (s.error) error = navtap::Error{*s.error};
    return {n, error, s.endOfStream};
  }

  std::size_t unread() const { return script_.size() - next_; }
  std::vector<std::size_t> rooms;  // the room each read was offered

 private:
  std::vector<Step> script_;
  std::size_t next_ = 0;
};

std::vector<Step> emptyReads(int n) { return std::vector<Step>(static_cast<std::size_t>(n)); }

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Outcome {
  std::vector<std::string> lines;
  std::string error;  // empty: no error recorded
};

// Drains a scanner over script; also checks the echo form of every line, and that once the
// scanner has given nothing it stays so and reads no more.
Outcome scan(ScriptedSource& source) {
  navtap::intake::LineScanner scanner(source);
  Outcome out;
  while (auto line = scanner.next()) {
    std::string text(*line);
    std::span<char> echo = scanner.lineWithSpareByte();
    echo.back() = '\n';  // as the program's echo does
    EXPECT_EQ(echo.data(), line->data());
    EXPECT_EQ(std::string_view(echo.data(), echo.size()), text + "\n");
    EXPECT_EQ(*line, text) << "the echo changed the line";
    out.lines.push_back(std::move(text));
  }
  std::size_t reads = source.rooms.size();
  EXPECT_FALSE(scanner.next().has_value());
  EXPECT_EQ(source.rooms.size(), reads) << "read again after intake ended";
  if (scanner.error()) out.error = scanner.error()->message;
  return out;
}

const std::string kManyEmpty = "multiple Read calls return no data or error";
const std::string kTooLong = "line scanner: token too long";

struct ScanCase {
  const char* text;
  std::vector<Step> script;
  std::vector<std::string> lines;
  std::string error;
  std::size_t unread = 0;  // script steps that must never be read
};

TEST(LineScanner, Script) {
  using namespace std::string_literals;
  const std::string x65534(65534, 'x');
  const std::string x65535(65535, 'x');
  const std::string x65536(65536, 'x');
  const ScanCase cases[] = {
      {"CR LF ends a line", {data("$GPGGA\r\n"), end()}, {"$GPGGA"}, ""},
      {"LF alone and CR LF alone are empty lines", {data("\n\r\n"), end()}, {"", ""}, ""},
      {"CR CR LF keeps one CR", {data("a\r\r\n"), end()}, {"a\r"}, ""},
      {"a CR inside a line stays", {data("a\rb\n\rc\n"), end()}, {"a\rb", "\rc"}, ""},
      {"NUL and bytes 0x80 to 0xFF pass",
       {data("a\0\x80\xfe\xff\r\n"s), end()},
       {"a\0\x80\xfe\xff"s},
       ""},
      {"lines of one read come one at a time", {data("a\nb\r\nc\n"), end()}, {"a", "b", "c"}, ""},
      {"a line over many reads comes once, whole",
       {data("$G"), data("PG"), {}, data("GA\r"), data("\n"), end()},
       {"$GPGGA"},
       ""},
      {"nothing at all", {end()}, {}, ""},
      {"final line without LF", {data("abc"), end()}, {"abc"}, ""},
      {"final line loses one CR", {data("abc\r"), end()}, {"abc"}, ""},
      {"final line CR CR keeps one", {data("abc\r\r"), end()}, {"abc\r"}, ""},
      {"a lone CR at the end is an empty final line", {data("a\n\r"), end()}, {"a", ""}, ""},
      {"bytes that come with the end", {end("a\ntail")}, {"a", "tail"}, ""},
      {"fragment before a failing read",
       {data("$GPGGA,1"), failure("Input/output error")},
       {"$GPGGA,1"},
       "Input/output error"},
      {"bytes that come with an error are kept", {failure("boom", "a\nb")}, {"a", "b"}, "boom"},
      {"lines in hand before a failing read",
       {data("a\nb\n"), failure("boom")},
       {"a", "b"},
       "boom"},
      {"an error beats end of stream in the same read", {{"a", "boom", true}}, {"a"}, "boom"},
      {"100 empty reads are tolerated",
       emptyReads(100) + std::vector{data("x\n"), end()},
       {"x"},
       ""},
      {"the 101st empty read ends intake",
       emptyReads(101) + std::vector{data("x\n")},
       {},
       kManyEmpty,
       1},
      {"a byte starts the count again",
       emptyReads(100) + std::vector{data("a")} + emptyReads(100) + std::vector{data("\n"), end()},
       {"a"},
       ""},
      {"the count is per wait, bytes in hand go out first",
       std::vector{data("a\nfrag")} + emptyReads(101),
       {"a", "frag"},
       kManyEmpty},
      {"65535 bytes and LF are a line", {data(x65535 + "\n"), end()}, {x65535}, ""},
      {"65534 bytes and CR LF are a line", {data(x65534 + "\r\n"), end()}, {x65534}, ""},
      {"65536 bytes without LF are too long, at once",
       {data(x65536), data("\n"), end()},
       {},
       kTooLong,
       2},
      {"too long after a line, in a compacted buffer",
       {data("a\n" + x65536), data("\n"), end()},
       {"a"},
       kTooLong,
       2},
      {"too long with a CR last", {data(x65535 + "\r"), data("\n")}, {}, kTooLong, 1},
      // A full buffer without LF is too long even when a read failure came with its last bytes:
      // no line is ever 65536 bytes.
      {"a full buffer that comes with an error is still too long",
       {failure("boom", x65536)},
       {},
       kTooLong},
      {"a full buffer after a line, then the error",
       {data("a\n"), failure("boom", x65536.substr(2))},
       {"a", x65536.substr(2)},
       "boom"},
      {"a final line that ends at the buffer's end",
       {failure("boom", "ab\n" + x65536.substr(3))},
       {"ab", x65536.substr(3)},
       "boom"},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedSource source(c.script);
    Outcome got = scan(source);
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.error, c.error);
    EXPECT_EQ(source.unread(), c.unread);
  }
}

TEST(LineScanner, EachReadIsOfferedAllTheFreeRoom) {
  ScriptedSource source({data("ab\ncd"), data("ef\n"), end()});
  Outcome got = scan(source);
  EXPECT_EQ(got.lines, (std::vector<std::string>{"ab", "cdef"}));
  // After "ab" the two bytes "cd" are moved to the front; after "cdef" nothing is held.
  EXPECT_EQ(source.rooms, (std::vector<std::size_t>{65536, 65534, 65536}));
}

TEST(LineScanner, ImpossibleCountIsAnError) {
  struct Liar : navtap::intake::ByteSource {
    navtap::intake::Chunk read(std::span<char> buffer) override {
      return {buffer.size() + 1, std::nullopt, false};
    }
  } liar;
  navtap::intake::LineScanner scanner(liar);
  EXPECT_FALSE(scanner.next().has_value());
  ASSERT_TRUE(scanner.error().has_value());
  EXPECT_EQ(scanner.error()->message, "line scanner: read returned an impossible count");
}

TEST(LineScanner, LineSplitAtEveryOffset) {
  const std::string text = "$GPGGA,123519,4807.038,N*47\r\n\n$GPTXT,a\rb\r\r\ntail\r";
  const std::vector<std::string> want = {"$GPGGA,123519,4807.038,N*47", "", "$GPTXT,a\rb\r",
                                         "tail"};
  for (std::size_t i = 0; i <= text.size(); ++i) {
    SCOPED_TRACE("split at " + std::to_string(i));
    ScriptedSource source({data(text.substr(0, i)), data(text.substr(i)), end()});
    EXPECT_EQ(scan(source).lines, want);
  }
  std::vector<Step> byteByByte;
  for (char b : text) byteByByte.push_back(data(std::string(1, b)));
  byteByByte.push_back(end());
  ScriptedSource source(byteByByte);
  EXPECT_EQ(scan(source).lines, want);
}

}  // namespace
