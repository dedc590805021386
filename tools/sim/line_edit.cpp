#include "tools/sim/line_edit.h"

#include <vector>

#include "navtap/nmea/writer.h"

namespace navtap::sim {
namespace {

// Where the pieces of a line are: its sentence from the start character (after any tag block)
// to the asterisk, the checksum after it, the ending.
struct Pieces {
  std::size_t start = std::string_view::npos;  // the "$" or "!"
  std::size_t star = std::string_view::npos;   // the asterisk, if any
  std::size_t end = 0;                         // where the ending begins
};

Pieces piecesOf(std::string_view line) {
  Pieces p;
  p.end = line.size();
  if (p.end > 0 && line[p.end - 1] == '\n') --p.end;
  if (p.end > 0 && line[p.end - 1] == '\r') --p.end;
  std::string_view content = line.substr(0, p.end);
  std::size_t from = content.rfind('\\');
  from = from == std::string_view::npos ? 0 : from + 1;
  p.start = content.find_first_of("$!", from);
  if (p.start != std::string_view::npos) p.star = content.find('*', p.start);
  return p;
}

// The two digits of the body's checksum, plus add (one more makes a wrong one on purpose). The
// library's writer cannot reseal these lines whole: a replayed line may hold bytes that it refuses
// in a field, and that stay as they are here.
std::string checksumOf(std::string_view body, int add) {
  auto sum = static_cast<std::uint8_t>(navtap::nmea::checksum(body) + add);
  auto digits = navtap::nmea::checksumDigits(sum);
  return std::string(digits.data(), digits.size());
}

// The line with its checksum made right for its body, if it has one; the ending kept.
std::string resealed(std::string line) {
  Pieces p = piecesOf(line);
  if (p.start == std::string::npos || p.star == std::string::npos) return line;
  std::string sum = checksumOf(std::string_view(line).substr(p.start + 1, p.star - p.start - 1), 0);
  return line.replace(p.star + 1, p.end - p.star - 1, sum);
}

navtap::Error noSentence() { return navtap::Error{"the line is not a sentence"}; }

}  // namespace

navtap::Result<std::string> withBadChecksum(std::string_view line) {
  Pieces p = piecesOf(line);
  if (p.start == std::string_view::npos) return noSentence();
  if (p.star == std::string_view::npos) return navtap::Error{"the line has no checksum"};
  std::string out(line);
  return out.replace(p.star + 1, p.end - p.star - 1,
                     checksumOf(line.substr(p.start + 1, p.star - p.start - 1), 1));
}

navtap::Result<std::string> cutShort(std::string_view line, std::int64_t keep) {
  Pieces p = piecesOf(line);
  auto kept = keep == 0 ? p.end / 2 : static_cast<std::size_t>(keep);
  if (kept >= p.end) {
    return navtap::Error{"the line has only " + std::to_string(p.end) + " bytes to cut from"};
  }
  return std::string(line.substr(0, kept)).append(line.substr(p.end));
}

navtap::Result<std::string> stretched(std::string_view line, std::int64_t size) {
  Pieces p = piecesOf(line);
  if (p.start == std::string_view::npos) return noSentence();
  auto want = static_cast<std::size_t>(size);
  if (p.end >= want) {
    return navtap::Error{"the line has " + std::to_string(p.end) + " bytes already"};
  }
  std::size_t bodyEnd = p.star == std::string_view::npos ? p.end : p.star;
  std::size_t comma = line.substr(0, bodyEnd).rfind(',');
  std::size_t field = comma == std::string_view::npos || comma < p.start ? bodyEnd : comma + 1;
  std::string out(line);
  out.insert(field, want - p.end, '0');
  return resealed(std::move(out));
}

navtap::Result<std::string> withBytesNotUtf8(std::string_view line, std::int64_t field) {
  Pieces p = piecesOf(line);
  if (p.start == std::string_view::npos) return noSentence();
  std::size_t bodyEnd = p.star == std::string_view::npos ? p.end : p.star;
  // The ends of the data fields: each comma after the first closes the field before it.
  std::vector<std::size_t> ends;
  std::size_t comma = line.find(',', p.start);
  while (comma != std::string_view::npos && comma < bodyEnd) {
    std::size_t next = line.find(',', comma + 1);
    ends.push_back(next == std::string_view::npos || next > bodyEnd ? bodyEnd : next);
    comma = next;
  }
  if (ends.empty()) return navtap::Error{"the sentence has no data fields"};
  auto index = field == 0 ? ends.size() : static_cast<std::size_t>(field);
  if (index > ends.size()) {
    return navtap::Error{"the sentence has only " + std::to_string(ends.size()) + " data fields"};
  }
  std::string out(line);
  out.insert(ends[index - 1], kNotUtf8);
  return resealed(std::move(out));
}

}  // namespace navtap::sim
