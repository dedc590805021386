/*
 * Takes batches of lines from the source, works the faults into them and hands the bytes to the
 * pacer. run() ties faults to the lines of a batch and deals with a reader that leaves; sendLine()
 * edits one line and sends it. Both share the done flag of each pending fault, which keeps it from
 * being made or reported twice. The pacer must have been started before run(), since batch times
 * are compared with its line time.
 */
#include "tools/sim/player.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "tools/sim/line_edit.h"
#include "tools/sim/uart.h"

namespace navtap::sim {
namespace {

// The order in which the faults of one line apply: the content changes first (each makes the
// checksum right again, except the one that spoils it, and the cut comes last), then the rate.
constexpr FaultKind kApplyOrder[] = {FaultKind::kClose,   FaultKind::kSilence,  FaultKind::kNotUtf8,
                                     FaultKind::kTooLong, FaultKind::kChecksum, FaultKind::kCut,
                                     FaultKind::kBaud};

// The position in kApplyOrder is the sort key: kClose gives 0 and kBaud 6. A kind left out of the
// table would sort last.
std::ptrdiff_t order(FaultKind k) {
  return std::find(std::begin(kApplyOrder), std::end(kApplyOrder), k) - std::begin(kApplyOrder);
}

}  // namespace

// Source, device and pacer are held by reference and must outlive the player.
Player::Player(Source& source, Device& device, Pacer& pacer, std::vector<Fault> faults,
               std::int64_t baud, std::function<void(const std::string&)> report)
    : source_(source), device_(device), pacer_(pacer), baud_(baud), report_(std::move(report)) {
  for (Fault& f : faults) faults_.push_back({std::move(f)});
}

// Setting done keeps the sweep at the end of run() from reporting the fault again.
void Player::missed(Pending& p, const std::string& why) {
  p.done = true;
  faultMissed_ = true;
  report_("--fault " + p.fault.text + ": " + why);
}

navtap::Result<PlayResult> Player::run() {
  while (auto batch = source_.next()) {
    bool dropped = pacer_.lineFree() > batch->latest;
    // The faults placed in this batch, by the index of their line.
    std::vector<std::vector<Pending*>> here(batch->lines.size());
    // Faults placed by line number are passed over here: their line is known only once it is
    // counted below.
    for (Pending& p : faults_) {
      if (p.done || p.fault.at.line != 0 || p.fault.at.epoch != batch->epoch) continue;
      if (dropped) {
        missed(p, "epoch " + std::to_string(batch->epoch) +
                      " was dropped: the line was still busy with the epochs before it");
        continue;
      }
      auto at = std::find_if(batch->lines.begin(), batch->lines.end(), [&](const std::string& l) {
        return p.fault.at.type.empty() || addressIs(addressOf(l), p.fault.at.type);
      });
      if (at == batch->lines.end()) {
        missed(p, "epoch " + std::to_string(batch->epoch) + " has no " + p.fault.at.type +
                      " sentence");
        continue;
      }
      // These pointers lead into faults_, which must not grow while a batch is played.
      here[static_cast<std::size_t>(at - batch->lines.begin())].push_back(&p);
    }
    // A dropped batch leaves lineNumber_ alone, so faults placed by line count only lines that are
    // played.
    if (dropped) continue;

    for (std::size_t i = 0; i < batch->lines.size(); ++i) {
      std::int64_t number = ++lineNumber_;
      for (Pending& p : faults_) {
        if (!p.done && p.fault.at.line == number) here[i].push_back(&p);
      }
      // Stable, so faults of one kind on a line keep their order: those placed by epoch, then
      // those placed by line number, each in the order given.
      std::stable_sort(here[i].begin(), here[i].end(), [](const Pending* a, const Pending* b) {
        return order(a->fault.kind) < order(b->fault.kind);
      });
      auto end = sendLine(batch->lines[i], batch->due, number, here[i]);
      if (!end) return end.error();
      if (*end == LineEnd::kClosed) return PlayResult{true, faultMissed_};
      if (*end == LineEnd::kHungUp) {
        device_.forgetReader();
        // A receiver with an end runs on to it while nobody listens; a replay waits.
        std::optional<double> wait;
        // With an end at 600 and the line's time at 590, the wait is at most 10 seconds; a source
        // without an end waits without limit.
        if (source_.end()) wait = std::max(0.0, *source_.end() - pacer_.now());
        auto back = device_.waitForReader(wait);
        if (!back) return back.error();
        pacer_.resume(source_.live());
        // A receiver goes on with its next epoch; a replay with its next line.
        if (source_.live()) {
          // The faults of line i were dealt with in sendLine(). Those placed by line number are
          // not in here yet and stay pending for later lines.
          for (std::size_t j = i + 1; j < here.size(); ++j) {
            for (Pending* p : here[j]) missed(*p, "its reader went away before it");
          }
          break;
        }
      }
    }
  }
  for (Pending& p : faults_) {
    if (p.done) continue;
    missed(p, p.fault.at.line != 0
                  ? "the stream ended after " + std::to_string(lineNumber_) + " lines"
                  : "the stream ended before epoch " + std::to_string(p.fault.at.epoch));
  }
  return PlayResult{false, faultMissed_};
}

navtap::Result<Player::LineEnd> Player::sendLine(std::string bytes, double due, std::int64_t number,
                                                 const std::vector<Pending*>& here) {
  for (Pending* p : here) {
    p->done = true;
    const Fault& f = p->fault;
    // Starts as the unchanged line, so that kinds that only touch timing or rate pass it through.
    navtap::Result<std::string> edited = bytes;
    switch (f.kind) {
      case FaultKind::kClose:
        // Nothing of this line is sent, and the faults sorted after this one are not applied.
        return LineEnd::kClosed;
      case FaultKind::kSilence:
        // The silence counts from when the line could have started: free at 7.2 and due at 8, 3
        // seconds hold it until 11.
        pacer_.holdUntil(std::max(pacer_.lineFree(), due) + f.seconds);
        break;
      case FaultKind::kNotUtf8:
        edited = withBytesNotUtf8(bytes, f.size);
        break;
      case FaultKind::kTooLong:
        edited = stretched(bytes, f.size);
        break;
      case FaultKind::kChecksum:
        edited = withBadChecksum(bytes);
        break;
      case FaultKind::kCut:
        edited = cutShort(bytes, f.size);
        break;
      case FaultKind::kBaud:
        garbleLeft_ = f.lines;
        garbleRate_ = f.rate;
        break;
    }
    // A failed edit leaves bytes as they were, so the line still goes out, with the other faults
    // applied.
    if (!edited) {
      p->done = false;
      missed(*p, "line " + std::to_string(number) + ": " + edited.error().message);
    } else {
      bytes = std::move(*edited);
    }
  }
  navtap::Result<Sink::Outcome> sent = Sink::Outcome::kWritten;
  if (garbleLeft_ > 0) {
    --garbleLeft_;
    Misread m = misread(bytes, garbleRate_, baud_);
    // Misread bytes have arrival times of their own, which send(), with its even spacing at the
    // normal rate, could not keep.
    sent = pacer_.sendTimed(m.bytes, m.arrival, m.duration, due);
  } else {
    sent = pacer_.send(bytes, due);
  }
  if (!sent) return sent.error();
  return *sent == Sink::Outcome::kHungUp ? LineEnd::kHungUp : LineEnd::kSent;
}

}  // namespace navtap::sim
