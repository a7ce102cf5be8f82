/*
 * Turns numbers and prices into text from built-in separator tables, and reads a typed price back.
 * Plain numbers take their separators from one process-wide culture pointer that SetCulture swaps,
 * while currency text uses those stored with the currency. The two composite formatters share
 * Compose, which walks the pattern and hands each parsed item to a callback that knows the value's
 * type. Fixed does the rounding for reals and prices, and Group splits the whole part for integers
 * and reals alike.
 */
#include "platform/device/NumberFormat.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <mutex>

#include "platform/engine/Log.h"

namespace engine {
namespace {

struct Separators {
  std::string_view language;
  std::string_view group;
  std::string_view decimal;
};

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// English has to stay first: it is the initial culture and the one SetCulture falls back to. Codes
// are lower case to match the lowered name they are compared with.
constexpr Separators kCultures[] = {
    {"en", ",", "."},           {"de", ".", ","},           {"es", ".", ","},
    {"it", ".", ","},           {"nl", ".", ","},           {"pt", ".", ","},
    {"id", ".", ","},           {"tr", ".", ","},           {"da", ".", ","},
    {"el", ".", ","},           {"ro", ".", ","},           {"vi", ".", ","},
    {"hr", ".", ","},           {"sl", ".", ","},           {"fr", kNoBreakSpace, ","},
    {"ru", kNoBreakSpace, ","}, {"pl", kNoBreakSpace, ","}, {"sv", kNoBreakSpace, ","},
    {"nb", kNoBreakSpace, ","}, {"no", kNoBreakSpace, ","}, {"fi", kNoBreakSpace, ","},
    {"cs", kNoBreakSpace, ","}, {"sk", kNoBreakSpace, ","}, {"uk", kNoBreakSpace, ","},
    {"hu", kNoBreakSpace, ","}, {"bg", kNoBreakSpace, ","},
};

// Price text in the style of a culture that uses the currency ("$1,234.56", "1.234,56 €").
struct Currency {
  std::string_view code;
  std::string_view symbol;  // empty: the code is written after the amount
  int decimals;
  bool isSymbolAfter;
  std::string_view group;
  std::string_view decimal;
  std::string_view gap;  // between amount and symbol
};

constexpr std::string_view kEuro = "\xE2\x82\xAC";

constexpr Currency kCurrencies[] = {
    {"USD", "$", 2, false, ",", ".", ""},
    {"EUR", kEuro, 2, true, ".", ",", kNoBreakSpace},
    {"GBP", "\xC2\xA3", 2, false, ",", ".", ""},
    {"JPY", "\xC2\xA5", 0, false, ",", ".", ""},
    {"KRW", "\xE2\x82\xA9", 0, false, ",", ".", ""},
    {"CNY", "\xC2\xA5", 2, false, ",", ".", ""},
    {"INR", "\xE2\x82\xB9", 2, false, ",", ".", ""},
    {"BRL", "R$", 2, false, ".", ",", kNoBreakSpace},
    {"CAD", "$", 2, false, ",", ".", ""},
    {"AUD", "$", 2, false, ",", ".", ""},
    {"NZD", "$", 2, false, ",", ".", ""},
    {"HKD", "HK$", 2, false, ",", ".", ""},
    {"MXN", "$", 2, false, ",", ".", ""},
    {"TRY", "\xE2\x82\xBA", 2, false, ".", ",", ""},
    {"RUB", "\xE2\x82\xBD", 2, true, kNoBreakSpace, ",", kNoBreakSpace},
    {"UAH", "\xE2\x82\xB4", 2, true, kNoBreakSpace, ",", kNoBreakSpace},
    {"PLN", "z\xC5\x82", 2, true, kNoBreakSpace, ",", kNoBreakSpace},
    {"SEK", "kr", 2, true, kNoBreakSpace, ",", kNoBreakSpace},
    {"NOK", "kr", 2, false, kNoBreakSpace, ",", kNoBreakSpace},
    {"DKK", "kr.", 2, true, ".", ",", kNoBreakSpace},
    {"ILS", "\xE2\x82\xAA", 2, false, ",", ".", ""},
    {"VND", "\xE2\x82\xAB", 0, true, ".", ",", kNoBreakSpace},
    {"PHP", "\xE2\x82\xB1", 2, false, ",", ".", ""},
    {"THB", "\xE0\xB8\xBF", 2, false, ",", ".", ""},
    {"IDR", "Rp", 0, false, ".", ",", ""},
};

// Readers load this without a lock. It points into a constant table, so an entry loaded before a
// SetCulture stays usable after it.
std::atomic<const Separators*> current{&kCultures[0]};

struct CultureName {
  std::mutex mutex;
  std::string name = "en-US";
};

CultureName& Name() {
  static CultureName name;
  return name;
}

// The first group takes what is left over after whole threes, or a full three when nothing is:
// "1234567" has 7 % 3 = 1, giving "1", then "234" and "567". Expects bare digits, since a sign
// would be counted as one.
std::string Group(std::string_view digits, std::string_view separator) {
  if (separator.empty()) return std::string(digits);
  size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  std::string out(digits.substr(0, first));
  for (size_t i = first; i < digits.size(); i += 3) {
    out += separator;
    out += digits.substr(i, 3);
  }
  return out;
}

std::string Unsigned(unsigned long long magnitude) {
  std::array<char, 24> buffer;
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
  return std::string(buffer.data(), end);
}

// Unsigned subtraction wraps by definition, so the lowest long long gives 2^63, where negating it
// as a signed value would overflow.
unsigned long long Magnitude(long long value) {
  return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

// |value| with `decimals` fraction digits, rounded half away from zero on its exact decimal
// expansion (every double has one of at most 1074 fraction digits), so 0.125 -> "0.13".
std::string Fixed(double value, int decimals, std::string_view group, std::string_view decimal) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
  decimals = std::clamp(decimals, 0, 100);
  // The largest double has 309 whole digits; with the point and 1074 fraction digits that is 1384
  // characters.
  std::array<char, 1500> buffer;
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                           std::chars_format::fixed, 1074)
                 .ptr;
  std::string_view exact(buffer.data(), end);
  size_t dot = exact.find('.');
  // The point is dropped so that a carry can run from the fraction into the whole part. For 0.125
  // with 2 decimals this holds "012", and the next digit, 5, rounds it up to "013".
  std::string digits =
      std::string(exact.substr(0, dot)) + std::string(exact.substr(dot + 1, static_cast<size_t>(decimals)));
  if (exact[dot + 1 + static_cast<size_t>(decimals)] >= '5') {
    // Trailing nines turn to zeros and the digit before them goes up. If all were nines, a 1 goes
    // in front: 99.5 with 0 decimals goes from "99" to "100". The whole part can thus grow, which
    // is why its length is measured afterwards.
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }
  size_t wholeLength = digits.size() - static_cast<size_t>(decimals);
  // A value that rounds to zero loses its minus: -0.001 with 2 decimals gives "0.00".
  bool isZero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = std::signbit(value) && !isZero ? "-" : "";
  out += Group(std::string_view(digits).substr(0, wholeLength), group);
  if (decimals > 0) {
    out += decimal;
    out += digits.substr(wholeLength);
  }
  return out;
}

// Without a format to_chars writes the shortest text that reads back as the same double, with '.'
// whatever the locale, so only that character needs swapping.
std::string Shortest(double value) {
  std::array<char, 64> buffer;
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  std::string out(buffer.data(), end);
  if (size_t dot = out.find('.'); dot != std::string::npos) out.replace(dot, 1, current.load()->decimal);
  return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "1 234" with a no-break space
// is 6 bytes but 5 code points; padding by bytes would leave it one column short.
size_t CodePoints(std::string_view text) {
  return static_cast<size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct Spec {
  char kind = 0;       // 0 when the item has no format string
  int precision = -1;  // -1 when none is given
  bool valid = true;
};

// "N2" gives kind 'n' and precision 2; "n" alone keeps -1, so the renderer applies its default.
// Empty text is valid and keeps kind 0. An unknown letter, text after the digits or a precision
// over 100 clears valid.
Spec ParseSpec(std::string_view text) {
  Spec spec;
  if (text.empty()) return spec;
  spec.kind = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  std::string_view digits = text.substr(1);
  if (!digits.empty()) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), spec.precision);
    spec.valid = ec == std::errc() && end == digits.data() + digits.size() && spec.precision <= 100;
  }
  spec.valid = spec.valid && std::string_view("dfgn").find(spec.kind) != std::string_view::npos;
  return spec;
}

// Expands "{0[,width][:format]}" items; `render` turns a format into text or returns false.
template <class Render>
std::string Compose(std::string_view pattern, const Render& render) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are taken first, else the first '{' of a pair would open an item. "{{0}}"
    // comes out as "{0}".
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      Log::Warning("NumberFormat: unclosed '{{' in \"{}\"", pattern);
      out += pattern.substr(i);
      break;
    }
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::string_view format;
    // The format is cut off before the width is looked for, so a comma after the colon is not
    // taken for one. "0,8:n0" splits into "0,8" and "n0", then into item "0" and width 8.
    if (size_t colon = item.find(':'); colon != std::string_view::npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int width = 0;
    if (size_t comma = item.find(','); comma != std::string_view::npos) {
      std::string_view w = item.substr(comma + 1);
      std::from_chars(w.data(), w.data() + w.size(), width);
      item = item.substr(0, comma);
    }
    std::string text;
    Spec spec = ParseSpec(format);
    if (item != "0" || !spec.valid || !render(spec, text)) {
      Log::Warning("NumberFormat: cannot format item {{{}}} of \"{}\"", pattern.substr(i + 1, close - i - 1),
                   pattern);
      out += pattern.substr(i, close - i + 1);
    } else {
      size_t length = CodePoints(text);
      // Pads but never cuts: "1,234" in width 8 gets 3 spaces, in front for a positive width and
      // behind for a negative one.
      size_t pad =
          static_cast<size_t>(std::abs(width)) > length ? static_cast<size_t>(std::abs(width)) - length : 0;
      if (width > 0) out.append(pad, ' ');
      out += text;
      if (width < 0) out.append(pad, ' ');
    }
    i = close;
  }
  return out;
}

}  // namespace

// Reads letters up to the first other character, so "de-DE" gives "de". The name is stored as
// passed, even when its language is not in the table and English separators apply.
void NumberFormat::SetCulture(std::string_view name) {
  std::string language;
  for (char c : name) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const Separators* found = &kCultures[0];
  for (const auto& culture : kCultures)
    if (culture.language == language) found = &culture;
  current.store(found);
  std::lock_guard lock(Name().mutex);
  Name().name = std::string(name);
}

std::string NumberFormat::Culture() {
  std::lock_guard lock(Name().mutex);
  return Name().name;
}

std::string NumberFormat::FormatN0(long long value) {
  return (value < 0 ? "-" : "") + Group(Unsigned(Magnitude(value)), current.load()->group);
}

std::string NumberFormat::FormatNumber(double value, int decimals) {
  return Fixed(value, decimals, current.load()->group, current.load()->decimal);
}

std::string NumberFormat::FormatInteger(std::string_view pattern, long long value) {
  return Compose(pattern, [value](const Spec& spec, std::string& text) {
    const Separators& s = *current.load();
    std::string sign = value < 0 ? "-" : "";
    std::string digits = Unsigned(Magnitude(value));
    // An integer's fraction is just zeros: 1234 with "n" gives "1,234.00", and with "n0" no
    // separator is written.
    int decimals = spec.precision < 0 ? 2 : spec.precision;
    std::string fraction = decimals > 0 ? std::string(s.decimal) + std::string(decimals, '0') : "";
    switch (spec.kind) {
      case 0:
      case 'g':
        text = sign + digits;
        break;
      case 'n':
        text = sign + Group(digits, s.group) + fraction;
        break;
      case 'f':
        text = sign + digits + fraction;
        break;
      case 'd':
        // Here precision is a minimum digit count that leaves out the sign: -42 with "d5" becomes
        // "-00042". The default of -1 adds nothing.
        if (spec.precision > static_cast<int>(digits.size()))
          digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
        text = sign + digits;
        break;
    }
    return true;
  });
}

std::string NumberFormat::FormatReal(std::string_view pattern, double value) {
  return Compose(pattern, [value](const Spec& spec, std::string& text) {
    int decimals = spec.precision < 0 ? 2 : spec.precision;
    switch (spec.kind) {
      case 0:
      case 'g':
        text = Shortest(value);
        return true;
      case 'n':
        text = Fixed(value, decimals, current.load()->group, current.load()->decimal);
        return true;
      case 'f':
        text = Fixed(value, decimals, "", current.load()->decimal);
        return true;
      default:
        return false;  // "d" is for integers only
    }
  });
}

std::string NumberFormat::CurrencyText(double amount, std::string_view isoCode) {
  std::string code;
  for (char c : isoCode) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Currency* currency = nullptr;
  for (const auto& entry : kCurrencies)
    if (entry.code == code) currency = &entry;
  if (!currency) {
    const std::string number = Fixed(amount, 2, ",", ".");
    return code.empty() ? number : number + " " + code;
  }
  std::string number = Fixed(amount, currency->decimals, currency->group, currency->decimal);
  // The minus is moved in front of the symbol: -1.5 USD goes from "-1.50" to "-$1.50". Testing the
  // text and not the amount keeps amounts that rounded to zero unsigned.
  const bool negative = number.starts_with('-');
  if (negative) number.erase(0, 1);
  const std::string sign = negative ? "-" : "";
  const std::string symbol(currency->symbol), gap(currency->gap);
  return currency->isSymbolAfter ? sign + number + gap + symbol : sign + symbol + gap + number;
}

bool NumberFormat::KnowsCurrency(std::string_view isoCode) {
  std::string code;
  for (char c : isoCode) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& entry : kCurrencies)
    if (entry.code == code) return true;
  return false;
}

bool NumberFormat::TryParsePrice(std::string_view text, double& out) {
  constexpr size_t kMaxLength = 64;
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (text.empty() || text.size() > kMaxLength) return false;
  const Separators& culture = *current.load();
  const size_t point = text.find(culture.decimal);
  if (point != std::string_view::npos && text.find(culture.decimal, point + 1) != std::string_view::npos)
    return false;
  std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? "" : text.substr(point + culture.decimal.size());
  auto allDigits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!allDigits(fraction)) return false;
  std::string clean;
  // Grouping is checked, not just stripped: "1,2,3" is no price.
  for (size_t start = 0, group = 0;; ++group) {
    const size_t separator = whole.find(culture.group, start);
    const std::string_view part = whole.substr(start, separator - start);
    const bool isLast = separator == std::string_view::npos;
    // A lone first part may have any length, even none; one followed by a separator needs 1 to 3
    // digits, and later ones exactly 3. "1,234,567" passes, while "1234,567" fails on its first
    // part.
    const bool sizeOk = group == 0 ? (isLast || (!part.empty() && part.size() <= 3)) : part.size() == 3;
    if (!allDigits(part) || !sizeOk) return false;
    clean += part;
    if (isLast) break;
    start = separator + culture.group.size();
  }
  // ".5" is read as "0.5" and "5." as 5, but a decimal separator alone is refused.
  if (clean.empty() && fraction.empty()) return false;
  if (clean.empty()) clean = "0";
  if (!fraction.empty()) clean += "." + std::string(fraction);
  double value = 0;
  auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec != std::errc() || end != clean.data() + clean.size()) return false;
  out = value;
  return true;
}

}  // namespace engine
