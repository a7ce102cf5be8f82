#pragma once
// Number and price text for the UI: grouped integers ("1,234,567"), the composite "{0:n0}" form
// the game's texts use, prices by ISO currency code, and a strict price parser for the store.
// English separators unless SetCulture picks another language's.
#include <concepts>
#include <string>
#include <string_view>

namespace engine {

class NumberFormat {
 public:
  // "de-DE", "fr_FR.UTF-8", "en": the language picks the separators; unknown ones use English.
  static void SetCulture(std::string_view name);
  static std::string Culture();

  static std::string FormatN0(long long value);
  // Grouped, `decimals` fraction digits, rounded half away from zero.
  static std::string FormatNumber(double value, int decimals);

  // Composite formatting with one argument: "{0}", "{0:n0}", "{0:N2}", "{0:d5}", "{0:f1}",
  // "{0,8:n0}" (right-aligned), "{{" and "}}" for braces.
  static std::string Format(std::string_view pattern, std::integral auto value) {
    return FormatInteger(pattern, static_cast<long long>(value));
  }
  static std::string Format(std::string_view pattern, std::floating_point auto value) {
    return FormatReal(pattern, static_cast<double>(value));
  }

  // The amount as a culture using that currency writes it: "$1.99", "1,99 €" (no-break space),
  // "¥120"; an unknown code is written after an English-style amount: "1.99 XYZ".
  static std::string CurrencyText(double amount, std::string_view isoCode);
  // True when a culture writing that ISO currency is known (CurrencyText then writes its form).
  static bool KnowsCurrency(std::string_view isoCode);
  // A plain number in the current culture: digits, at most one decimal separator, group
  // separators in threes, surrounding spaces. False for anything else (a currency sign, a minus).
  static bool TryParsePrice(std::string_view text, double& out);

 private:
  static std::string FormatInteger(std::string_view pattern, long long value);
  static std::string FormatReal(std::string_view pattern, double value);
};

}  // namespace engine
