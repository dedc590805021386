#include "tools/sim/pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace navtap::sim {
namespace {

// Bytes due within this much of each other go in one write: small against the time a line
// takes, large enough that a fast line does not cost a system call a byte.
constexpr double kSlice = 0.002;

}  // namespace

double SteadyClock::now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepUntil(double t) {
  using namespace std::chrono;
  std::this_thread::sleep_until(
      steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(t))));
}

Pacer::Pacer(Clock& clock, Sink& sink, std::int64_t baud)
    : clock_(clock), sink_(sink), byteTime_(10.0 / static_cast<double>(baud)) {}

void Pacer::start() {
  origin_ = clock_.now();
  lineFree_ = 0;
}

double Pacer::now() const { return clock_.now() - origin_; }

void Pacer::holdUntil(double t) { lineFree_ = std::max(lineFree_, t); }

navtap::Result<Sink::Outcome> Pacer::send(std::string_view bytes, double from) {
  std::vector<double> arrival(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    arrival[i] = static_cast<double>(i + 1) * byteTime_;
  }
  return sendTimed(bytes, arrival, static_cast<double>(bytes.size()) * byteTime_, from);
}

navtap::Result<Sink::Outcome> Pacer::sendTimed(std::string_view bytes,
                                               const std::vector<double>& arrival, double duration,
                                               double from) {
  double start = std::max(lineFree_, from);
  lineFree_ = start + std::max(duration, arrival.empty() ? 0.0 : arrival.back());
  for (std::size_t i = 0; i < bytes.size();) {
    // A byte is there once its stop bit is: write each slice at the arrival of its last byte.
    std::size_t j = i;
    while (j + 1 < bytes.size() && arrival[j + 1] <= arrival[i] + kSlice) ++j;
    clock_.sleepUntil(origin_ + start + arrival[j]);
    auto outcome = sink_.write(bytes.substr(i, j + 1 - i));
    if (!outcome) return outcome.error();
    if (*outcome == Sink::Outcome::kHungUp) {
      hungUpAt_ = now();
      return Sink::Outcome::kHungUp;
    }
    i = j + 1;
  }
  return Sink::Outcome::kWritten;
}

void Pacer::resume(bool clockRanOn) {
  if (!clockRanOn) origin_ += now() - hungUpAt_;
  lineFree_ = now();
}

}  // namespace navtap::sim
