// libFuzzer target: the intake pipeline, line scanner and sentence parser, on a byte stream that
// arrives in reads of sizes the fuzzer picks, with runs of empty reads, and an ending it picks: a
// read error (alone, or with the last bytes), the end of the stream, or a port that falls silent.
//
// The stream is taken from the front of the input and the choices from its back, so a seed that
// is a plain receiver recording stays mostly stream. Besides the checks of every line (see
// line_checks.h), the scanner is held to a model of the byte stream: each line is exactly the
// next piece of the stream up to its LF (less one CR), delivered once and in order; no line holds
// an LF or reaches the buffer size; each read is offered all the free room, so the scanner never
// holds more than its buffer; the 101st empty read in a row ends intake and no read follows it;
// and intake ends with the error the source gave, the silence text, or the too-long text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/line_checks.h"
#include "intake/line_scanner.h"

namespace {

enum class Ending { kError, kErrorWithBytes, kEndOfStream, kSilence };

constexpr std::string_view kReadError = "Input/output error";
constexpr std::string_view kSilence = "multiple Read calls return no data or error";
constexpr std::string_view kTooLong = "line scanner: token too long";

class ScriptedSource : public navtap::intake::ByteSource {
 public:
  ScriptedSource(FuzzedDataProvider& in, Ending ending, std::size_t maxBuffer)
      : in_(in), ending_(ending), maxBuffer_(maxBuffer) {}

  navtap::intake::Chunk read(std::span<char> buffer) override {
    if (finished_) fuzz::fail("read after the source has ended", given_);
    ++reads_;
    if (buffer.empty()) fuzz::fail("read offered no room", given_);
    // Each read is offered all the free room: the buffer less what the scanner still holds.
    if (given_.size() - consumed_ + buffer.size() != maxBuffer_) {
      fuzz::fail("read not offered all the free room", given_);
    }

    if (streamDone_) return ending();
    if (pendingEmpty_ == 0 && in_.remaining_bytes() > 0 &&
        in_.ConsumeIntegral<std::uint8_t>() >= 224) {
      pendingEmpty_ = in_.ConsumeIntegralInRange<int>(1, 110);
    }
    if (pendingEmpty_ > 0) {
      --pendingEmpty_;
      return empty();
    }
    std::size_t want = in_.ConsumeIntegralInRange<std::size_t>(1, buffer.size());
    std::size_t got = in_.ConsumeData(buffer.data(), want);
    given_.append(buffer.data(), got);
    if (in_.remaining_bytes() == 0) streamDone_ = true;
    if (got == 0) return ending();
    emptyInARow_ = 0;
    navtap::intake::Chunk c;
    c.count = got;
    if (streamDone_ && ending_ == Ending::kErrorWithBytes) {
      c.error = navtap::Error{std::string(kReadError)};
      finished_ = true;
    }
    return c;
  }

  std::string_view given() const { return given_; }
  std::size_t consumed() const { return consumed_; }
  void consume(std::size_t count) { consumed_ += count; }
  int emptyInARow() const { return emptyInARow_; }
  long reads() const { return reads_; }
  // Set once the source has reported its last event; any read after that is a fault.
  bool finished() const { return finished_; }

 private:
  navtap::intake::Chunk empty() {
    if (++emptyInARow_ > navtap::intake::kMaxEmptyReads + 1) {
      fuzz::fail("read after 101 empty reads in a row", given_);
    }
    return {};
  }

  navtap::intake::Chunk ending() {
    navtap::intake::Chunk c;
    switch (ending_) {
      case Ending::kError:
      case Ending::kErrorWithBytes:
        c.error = navtap::Error{std::string(kReadError)};
        finished_ = true;
        return c;
      case Ending::kEndOfStream:
        c.endOfStream = true;
        finished_ = true;
        return c;
      case Ending::kSilence:
        return empty();
    }
    return c;
  }

  FuzzedDataProvider& in_;
  Ending ending_;
  std::size_t maxBuffer_;
  std::string given_;         // every byte handed to the scanner
  std::size_t consumed_ = 0;  // of those, the bytes of the lines delivered (with CR and LF)
  int pendingEmpty_ = 0;
  int emptyInARow_ = 0;
  long reads_ = 0;
  bool streamDone_ = false;
  bool finished_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto ending = static_cast<Ending>(in.ConsumeIntegralInRange<int>(0, 3));
  // The program's buffer, or a small one so that short inputs reach the too-long rule.
  std::size_t maxBuffer = in.ConsumeBool() ? navtap::intake::kMaxBuffer
                                           : in.ConsumeIntegralInRange<std::size_t>(1, 300);

  ScriptedSource source(in, ending, maxBuffer);
  navtap::intake::LineScanner scanner(source, maxBuffer);
  while (auto line = scanner.next()) {
    std::string_view rest = source.given().substr(source.consumed());
    if (line->find('\n') != std::string_view::npos) fuzz::fail("a line holds an LF", *line);
    if (line->size() >= maxBuffer) fuzz::fail("a line as long as the buffer", *line);

    // The model: the next piece of the stream up to its LF, less one CR; without an LF only once
    // the source has ended, as the final line.
    std::size_t lf = rest.find('\n');
    std::string_view piece = rest.substr(0, lf);
    std::size_t taken = lf == std::string_view::npos ? rest.size() : lf + 1;
    if (lf == std::string_view::npos && !source.finished() &&
        source.emptyInARow() <= navtap::intake::kMaxEmptyReads) {
      fuzz::fail("a line without LF before the end", *line);
    }
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    if (*line != piece) fuzz::fail("the line is not the next piece of the stream", *line);
    // The echo: the same bytes and an LF, from the scanner's buffer, the line itself untouched.
    std::span<char> withSpare = scanner.lineWithSpareByte();
    withSpare.back() = '\n';
    std::string_view echo(withSpare.data(), withSpare.size());
    if (echo.size() != piece.size() + 1 || echo.substr(0, piece.size()) != piece ||
        echo.back() != '\n' || *line != piece) {
      fuzz::fail("the echo is not the line and an LF", *line);
    }
    source.consume(taken);

    fuzz::checkParse(*line);
  }

  // Once ended, intake stays ended and reads nothing more.
  long reads = source.reads();
  if (scanner.next() || source.reads() != reads) fuzz::fail("next() after the end", "");

  std::string_view rest = source.given().substr(source.consumed());
  const auto& error = scanner.error();
  if (error && error->message == kTooLong) {
    if (rest.size() != maxBuffer || rest.find('\n') != std::string_view::npos) {
      fuzz::fail("too long without a full buffer free of LF", rest);
    }
    return 0;
  }
  if (!rest.empty()) fuzz::fail("bytes left undelivered", rest);
  std::string_view want;
  switch (ending) {
    case Ending::kError:
    case Ending::kErrorWithBytes:
      want = kReadError;
      break;
    case Ending::kEndOfStream:
      want = "";
      break;
    case Ending::kSilence:
      want = kSilence;
      break;
  }
  // A run of empty reads inside the stream may end it early, before the source's own ending.
  if (source.emptyInARow() == navtap::intake::kMaxEmptyReads + 1) want = kSilence;
  std::string_view got = error ? std::string_view(error->message) : std::string_view();
  if (got != want) fuzz::fail("intake ended with the wrong error: " + std::string(got), "");
  if (error && want.empty()) fuzz::fail("an error at the end of the stream", "");
  return 0;
}
