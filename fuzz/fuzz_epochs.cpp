// libFuzzer target: the epoch assembler on the accepted sentences of any input, in any order.
// The input is cut at LF into lines; each line the parser accepts goes to the assembler, and
// every epoch that comes out is held against what an epoch promises. The assembler must not
// allocate: under AddressSanitizer, an allocation hook counts while it runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "navtap/nmea.h"
#include "navtap/nmea/epoch_assembler.h"

namespace {

bool counting = false;
std::size_t allocations = 0;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void check(const navtap::nmea::Epoch& e) {
  using navtap::nmea::Source;
  const auto& sky = e.sky;
  if (sky.satellites().size() > navtap::nmea::Sky::kMaxEntries) broken("sky overflows");
  if (sky.complete() && (!sky.present() || !sky.gaps().empty())) broken("complete with gaps");
  if (!sky.present() && !sky.satellites().empty()) broken("satellites without a sky");
  if (sky.inView() > static_cast<int>(sky.satellites().size())) broken("more in view than sent");
  for (const auto& s : sky.satellites()) {
    // Whether a satellite is used is known only in an epoch with a GSA: it is used exactly when
    // a GSA of the epoch listed it.
    if (s.used.has_value() != e.hasGsa) broken("used known without a GSA, or unknown with one");
    if (s.used && *s.used != e.used.contains(s.system, s.id)) {
      broken("used not as the GSA listing says");
    }
    if (s.id < 1) broken("satellite number below 1");
  }
  if (e.used.count > 0 && !e.hasGsa) broken("used satellites without a GSA");
  if (e.date && (e.date->month < 1 || e.date->month > 12 || e.date->day < 1 || e.date->day > 31)) {
    broken("a date out of range");
  }
  if (e.position) {
    Source s = e.position.source;
    if (s != Source::kGga && s != Source::kGns && s != Source::kRmc && s != Source::kGll) {
      broken("a position from a type that has none");
    }
  }
  if (e.time && e.time.source == Source::kNone) broken("a value without its source");
}

void drain(navtap::nmea::EpochAssembler& assembler) {
  while (true) {
    counting = true;
    const navtap::nmea::Epoch* e = assembler.next();
    counting = false;
    if (!e) return;
    check(*e);
  }
}

}  // namespace

// The sanitizers' allocator calls this hook on every allocation, operator new's included; weak, so
// that a build without AddressSanitizer links, and then does without the allocation check.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*,
                                                                          std::size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));

namespace {

void onMalloc(const volatile void*, std::size_t) {
  if (counting) ++allocations;
}
void onFree(const volatile void*) {}

const bool hooked = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const navtap::nmea::Parser parser;
  // The assembler is large (its epochs hold their skies inline): one for the whole run, reset by
  // assignment, as a program would keep one per receiver.
  static navtap::nmea::EpochAssembler* assembler = new navtap::nmea::EpochAssembler();
  counting = true;
  *assembler = navtap::nmea::EpochAssembler();
  counting = false;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    auto sentence = parser.parse(line);
    if (!sentence) continue;
    counting = true;
    assembler->add(*sentence);
    counting = false;
    drain(*assembler);
  }
  counting = true;
  assembler->finish();
  counting = false;
  drain(*assembler);
  if (hooked && allocations != 0) broken("the assembler allocated");
  return 0;
}
