// The two forms of quoted literal (option values, NMEA 2000 fields), and which characters the
// text form shows as they are.
#include "base/quote.h"

#include <gtest/gtest.h>

#include <string_view>

#include "base/printable.h"

namespace {

struct QuoteCase {
  std::string_view text;
  std::string_view want;
};

const QuoteCase kQuoteCases[] = {
    {"", R"("")"},
    {"12x", R"("12x")"},
    {"a b", R"("a b")"},
    {"\"", R"("\"")"},
    {"\\", R"("\\")"},
    {"'", R"("'")"},
    {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
    {std::string_view("\0", 1), R"("\x00")"},
    {"\x1b[0m", R"("\x1b[0m")"},
    {"\x1f", R"("\x1f")"},
    {"\x7f", R"("\x7f")"},
    // Printable non-ASCII characters stand as they are.
    {"\xc3\xa9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\""},                // été
    {"\xce\xa9", "\"\xce\xa9\""},                                  // U+03A9 Greek capital omega
    {"e\xcc\x81", "\"e\xcc\x81\""},                                // U+0301 combining acute (Mn)
    {"\xe2\x82\xac", "\"\xe2\x82\xac\""},                          // U+20AC euro sign (Sc)
    {"\xef\xbf\xbd", "\"\xef\xbf\xbd\""},                          // U+FFFD itself is a symbol
    {"\xe4\xb8\x80\xe9\xbf\xbf", "\"\xe4\xb8\x80\xe9\xbf\xbf\""},  // U+4E00, U+9FFF: range ends
    {"\xea\xb0\x80\xed\x9e\xa3", "\"\xea\xb0\x80\xed\x9e\xa3\""},  // U+AC00, U+D7A3
    {"\xf0\xa0\x80\x80", "\"\xf0\xa0\x80\x80\""},                  // U+20000 CJK extension B
    {"\xf0\xb2\x8e\xaf", "\"\xf0\xb2\x8e\xaf\""},                  // U+323AF, end of extension H
    {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},                  // U+1F600 emoji (So)
    // Unprintable characters above the C0 range.
    {"\xc2\x85", R"("\u0085")"},  // C1 control NEL
    {"\xc2\x80", R"("\u0080")"},
    {"\xc2\x9f", R"("\u009f")"},
    {"\xc2\xa0", R"("\u00a0")"},              // no-break space: a space, but not the ASCII one
    {"\xc2\xad", R"("\u00ad")"},              // soft hyphen (Cf)
    {"\xcd\xb8", R"("\u0378")"},              // unassigned
    {"\xe2\x80\x8b", R"("\u200b")"},          // zero width space (Cf)
    {"\xe2\x80\xa8", R"("\u2028")"},          // line separator (Zl)
    {"\xe3\x80\x80", R"("\u3000")"},          // ideographic space (Zs)
    {"\xee\x80\x80", R"("\ue000")"},          // private use
    {"\xef\xbb\xbf", R"("\ufeff")"},          // byte order mark (Cf)
    {"\xef\xbf\xbf", R"("\uffff")"},          // noncharacter
    {"\xf3\xa0\x80\x81", R"("\U000e0001")"},  // language tag (Cf)
    {"\xf4\x8f\xbf\xbf", R"("\U0010ffff")"},
    {"\xf0\xb2\x8e\xb0", R"("\U000323b0")"},  // just past extension H
    // Bytes that do not begin a valid UTF-8 sequence, each on its own.
    {"\xff", R"("\xff")"},
    {"a\x80z", R"("a\x80z")"},
    {"\xc3", R"("\xc3")"},    // cut off
    {"\xc3(", R"("\xc3(")"},  // bad continuation; "(" still seen
    {"\xe2\x82", R"("\xe2\x82")"},
    {"\xc0\xaf", R"("\xc0\xaf")"},                  // overlong "/"
    {"\xe0\x80\xaf", R"("\xe0\x80\xaf")"},          // overlong, three bytes
    {"\xed\xa0\x80", R"("\xed\xa0\x80")"},          // encoded surrogate U+D800
    {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},  // above U+10FFFF
    {"\xf8\x88\x80\x80\x80", R"("\xf8\x88\x80\x80\x80")"},
    {"\xe2\x82\xe2\x82\xac", "\"\\xe2\\x82\xe2\x82\xac\""},  // a valid euro right behind
};

TEST(Quote, EscapesWhatCannotBePrinted) {
  for (const auto& c : kQuoteCases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(navtap::base::quote(c.text, navtap::base::QuoteForm::kText), c.want);
  }
}

// Bytes off the wire: only printable ASCII stands as it is, everything else is \xNN, a tab and
// printable UTF-8 included, where the text form differs.
const QuoteCase kBytesCases[] = {
    {"", R"("")"},
    {"01F1 9", R"("01F1 9")"},
    {"\"\\", R"("\"\\")"},
    {"\t", R"("\x09")"},
    {"\n\r", R"("\x0a\x0d")"},
    {std::string_view("\0\x1f", 2), R"("\x00\x1f")"},
    {"~\x7f", R"("~\x7f")"},
    {"\xc3\xa9", R"("\xc3\xa9")"},  // é
    {"\xe2\x82\xac", R"("\xe2\x82\xac")"},
    {"\xff", R"("\xff")"},
};

TEST(Quote, BytesFormEscapesAllButPrintableAscii) {
  for (const auto& c : kBytesCases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(navtap::base::quote(c.text, navtap::base::QuoteForm::kBytes), c.want);
  }
}

struct PrintableCase {
  char32_t c;
  bool want;
};

const PrintableCase kPrintableCases[] = {
    {U' ', true},        {U'!', true},    {U'~', true},      {0x1F, false},     {0x7F, false},
    {0xA0, false},       {0xA1, true},    {0x3400, true},    {0x4DBF, true},    {0x4DC0, true},
    {0xD7A3, true},      {0xD7A4, false}, {0xD800, false},   {0xDFFF, false},   {0xE000, false},
    {0xF8FF, false},     {0xF900, true},  {0x10FFFD, false}, {0x10FFFF, false}, {0x110000, false},
    {0xFFFFFFFF, false}, {0x2028, false}, {0x0600, false},   {0x1D7CE, true},
};

TEST(IsPrintable, FollowsTheGeneralCategories) {
  for (const auto& c : kPrintableCases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    EXPECT_EQ(navtap::base::isPrintable(c.c), c.want);
  }
}

}  // namespace
