/*
 * Checks number, currency and price text against tables of expected strings. The current culture
 * is static state in NumberFormat: the fixture sets it to en-US before and after a test, and table
 * rows switch it as they need. Format and TryParsePrice depend on that culture, while CurrencyText
 * takes its style from the currency code. Expected strings are compared byte for byte in UTF-8.
 */
#include "platform/device/NumberFormat.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

using engine::NumberFormat;

namespace {

// The no-break space U+00A0 in UTF-8. It looks like an ordinary space in output but does not
// compare equal to one.
const std::string kNbsp = "\xC2\xA0";

class NumberFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    NumberFormat::SetCulture("en-US");
  }
  void TearDown() override { NumberFormat::SetCulture("en-US"); }
};

// Holds whole numbers as double too; isInteger selects the overload of Format that the test calls.
struct FormatCase {
  const char* culture;
  const char* pattern;
  double value;
  bool isInteger;
  std::string expected;
};

class NumberFormatTableTest : public NumberFormatTest, public ::testing::WithParamInterface<FormatCase> {};

}  // namespace

TEST_P(NumberFormatTableTest, FormatsLikeTheCulture) {
  const auto& c = GetParam();
  NumberFormat::SetCulture(c.culture);
  const std::string text = c.isInteger ? NumberFormat::Format(c.pattern, static_cast<long long>(c.value))
                                       : NumberFormat::Format(c.pattern, c.value);
  EXPECT_EQ(text, c.expected);
}

// Halves round away from zero: 1234.5 gives 1,235 and 0.125 gives 0.13, where rounding to even
// would give 1,234 and 0.12. A value that rounds to zero loses its minus sign. The width in
// {0,6:n0} pads on the left, doubled braces print one brace, and placeholders that are not
// supported stay in the text unchanged. An unknown culture formats like en-US.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormatTableTest,
    ::testing::Values(
        FormatCase{"en-US", "{0:n0}", 15000, true, "15,000"}, FormatCase{"en-US", "{0:n0}", 0, true, "0"},
        FormatCase{"en-US", "{0:n0}", -1234567, true, "-1,234,567"},
        FormatCase{"en-US", "{0:n0}", 999, true, "999"},
        FormatCase{"en-US", "+{0:n0} coins", 2500, true, "+2,500 coins"},
        FormatCase{"en-US", "{0:N2}", 1234.5, false, "1,234.50"},
        FormatCase{"en-US", "{0:n0}", 1234.5, false, "1,235"},
        FormatCase{"en-US", "{0:n2}", 0.125, false, "0.13"}, FormatCase{"en-US", "{0:n0}", -0.4, false, "0"},
        FormatCase{"en-US", "{0:f1}", 1234.56, false, "1234.6"},
        FormatCase{"en-US", "{0:d5}", 42, true, "00042"}, FormatCase{"en-US", "{0}", 0.1, false, "0.1"},
        FormatCase{"en-US", "{0,6:n0}|", 1000, true, " 1,000|"},
        FormatCase{"en-US", "{{{0}}}", 7, true, "{7}"}, FormatCase{"de-DE", "{0:n0}", 15000, true, "15.000"},
        FormatCase{"de-DE", "{0:N2}", 1234.5, false, "1.234,50"},
        FormatCase{"fr_FR.UTF-8", "{0:n0}", 15000, true, "15" + kNbsp + "000"},
        FormatCase{"xx-YY", "{0:n0}", 15000, true, "15,000"}, FormatCase{"en-US", "{1}", 5, true, "{1}"},
        FormatCase{"en-US", "{0:x}", 5, true, "{0:x}"}));

TEST_F(NumberFormatTest, CurrencyByIsoCode) {
  struct Case {
    double amount;
    const char* code;
    std::string expected;
  };
  // Yen and won have no decimals, codes match in either case, and an unknown code follows the
  // number. Some literals are split after the symbol because a hex escape takes in all hex digits
  // that follow it: "\xA5120" would be a single escape.
  const Case cases[] = {
      {1.99, "USD", "$1.99"},
      {1234.5, "usd", "$1,234.50"},
      {1.99, "EUR", "1,99" + kNbsp + "\xE2\x82\xAC"},
      {1234.5, "EUR", "1.234,50" + kNbsp + "\xE2\x82\xAC"},
      {0.99, "GBP",
       "\xC2\xA3"
       "0.99"},
      {120, "JPY",
       "\xC2\xA5"
       "120"},
      {1200.4, "KRW",
       "\xE2\x82\xA9"
       "1,200"},
      {79, "RUB", "79,00" + kNbsp + "\xE2\x82\xBD"},
      {4.9, "BRL", "R$" + kNbsp + "4,90"},
      {1.99, "XYZ", "1.99 XYZ"},
      {-2.5, "USD", "-$2.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::CurrencyText(c.amount, c.code), c.expected) << c.code;
  // The currency's own style, not the current culture's.
  NumberFormat::SetCulture("de-DE");
  EXPECT_EQ(NumberFormat::CurrencyText(1234.5, "USD"), "$1,234.50");
}

TEST_F(NumberFormatTest, PriceParsingAcceptsPlainNumbersOnly) {
  struct Case {
    const char* culture;
    std::string text;
    bool ok;
    double value;
  };
  // The culture decides what a separator means. In "de" the dot groups thousands, so "1.99" is
  // refused for its two-digit group instead of being read as 199. Currency signs, codes, minus
  // signs and exponents are refused as well.
  const Case cases[] = {
      {"en", "1.99", true, 1.99},
      {"en", "1,234.50", true, 1234.5},
      {"en", " 15 ", true, 15},
      {"en", ".5", true, 0.5},
      {"en", "0", true, 0},
      {"en", "$1.99", false, 0},
      {"en", "1.99\xE2\x82\xAC", false, 0},
      {"en", "USD 1.99", false, 0},
      {"en", "-1.99", false, 0},
      {"en", "1,2,3", false, 0},
      {"en", "1.2.3", false, 0},
      {"en", "", false, 0},
      {"en", ".", false, 0},
      {"en", "1e5", false, 0},
      {"en", "12,34", false, 0},
      {"de", "1.234,50", true, 1234.5},
      {"de", "1,99", true, 1.99},
      {"de", "1.99", false, 0},
      {"fr", "1" + kNbsp + "234,5", true, 1234.5},
  };
  for (const auto& c : cases) {
    NumberFormat::SetCulture(c.culture);
    // No accepted price is negative, so -1 shows whether a refused text has touched the output.
    double value = -1;
    EXPECT_EQ(NumberFormat::TryParsePrice(c.text, value), c.ok) << c.culture << " '" << c.text << "'";
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(value, -1) << "a refused text leaves the output alone";
    }
  }
}
