/*
 * Checks date and time-span values: ISO text and JSON in both directions, zone conversion,
 * calendar arithmetic and saturation at the range limits. Tests that depend on local time use
 * ZoneTest, which pins the process to Berlin time, so offsets are +01:00 in winter and +02:00 in
 * summer. The parameterised suite runs each table row through writing, parsing and JSON.
 */
#include "platform/storage/DateTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>

#include "platform/engine/Log.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// Pins the process zone for a test and restores it after.
class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (tz) oldTz_ = tz;
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes over a changed TZ only reliably after tzset, so it follows both the
    // change and the restore.
    tzset();
  }
  void TearDown() override {
    if (hadTz_)
      setenv("TZ", oldTz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  bool hadTz_ = false;
  std::string oldTz_;
};

// The text serves as expected output and as parser input, so each row must be in the exact form
// ToIso writes.
struct IsoCase {
  DateTime value;
  const char* text;
};

class DateTimeIsoTest : public ZoneTest, public ::testing::WithParamInterface<IsoCase> {};

}  // namespace

// Ticks and kind are compared separately, so a parser that gets the instant right but loses the
// kind still fails.
TEST_P(DateTimeIsoTest, WritesTextAndReadsBackTicksAndKind) {
  const auto& c = GetParam();
  EXPECT_EQ(c.value.ToIso(), c.text);
  const auto parsed = DateTime::ParseIso(c.text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Ticks(), c.value.Ticks());
  EXPECT_EQ(parsed->Kind(), c.value.Kind());
  // The JSON form is the same text, quoted.
  const nlohmann::json j = c.value;
  EXPECT_EQ(j.dump(), std::string("\"") + c.text + "\"");
  const DateTime back = j.get<DateTime>();
  EXPECT_EQ(back.Ticks(), c.value.Ticks());
  EXPECT_EQ(back.Kind(), c.value.Kind());
}

// The suffix carries the kind: none for Unspecified, Z for Utc, an offset for Local. The fraction
// has seven digits, one tick being the last, so 123 ms reads .1230000 and AddTicks(1) gives
// .0000001. Rows are built at test registration, before SetUp pins the zone, so a Local value must
// not fix its offset on construction.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeIsoTest,
    ::testing::Values(
        IsoCase{DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        IsoCase{DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
        IsoCase{DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc),
                "9999-12-31T23:59:59.9999999Z"},
        IsoCase{DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Utc),
                "0001-01-01T00:00:00.0000000Z"},
        IsoCase{DateTime(2024, 2, 29, 23, 59, 58, 123, DateTimeKind::Utc), "2024-02-29T23:59:58.1230000Z"},
        IsoCase{DateTime(2026, 1, 15, 8, 30, 0, DateTimeKind::Local), "2026-01-15T08:30:00.0000000+01:00"},
        IsoCase{DateTime(2026, 7, 15, 8, 30, 0, DateTimeKind::Local), "2026-07-15T08:30:00.0000000+02:00"},
        IsoCase{DateTime(1999, 12, 31, 0, 0, 0, DateTimeKind::Unspecified).AddTicks(1),
                "1999-12-31T00:00:00.0000001"}));

TEST_F(ZoneTest, ParseAcceptsShortFractionsAndOffsets) {
  const auto utc = DateTime::ParseIso("2026-03-01T10:00:00Z");
  ASSERT_TRUE(utc);
  EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc->Hour(), 10);
  const auto frac = DateTime::ParseIso("2026-03-01T10:00:00.5");
  ASSERT_TRUE(frac);
  // Fraction digits count from the left: ".5" is half a second, not 5 ms.
  EXPECT_EQ(frac->Millisecond(), 500);
  // An offset other than the zone's converts to local time: 10:00 at +05:00 is 05:00 UTC, 06:00 in Berlin.
  const auto other = DateTime::ParseIso("2026-03-01T10:00:00+05:00");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Kind(), DateTimeKind::Local);
  EXPECT_EQ(other->Hour(), 6);
}

// Each text breaks one rule, among them a missing time, a space for the T, impossible dates, hour
// 24, a bare dot, eight fraction digits and an offset out of range. The 9999 case is well formed,
// but 23:59:59 at -01:00 is 00:59:59 UTC in the year 10000.
TEST(DateTimeParse, RejectsMalformedText) {
  for (const char* text :
       {"", "2026-03-01", "2026-03-01 10:00:00", "2026-13-01T00:00:00", "2026-02-30T00:00:00",
        "0000-01-01T00:00:00", "2026-01-01T24:00:00", "2026-01-01T00:00:00.", "2026-01-01T00:00:00.12345678",
        "2026-01-01T00:00:00ZZ", "2026-01-01T00:00:00+1:00", "2026-01-01T00:00:00+15:00",
        "9999-12-31T23:59:59-01:00", "+026-01-01T00:00:00"})
    EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
  // Bad text and a wrong JSON type both surface as the library's own exception, so one catch
  // covers them.
  EXPECT_THROW(nlohmann::json("not a date").get<DateTime>(), nlohmann::json::exception);
  EXPECT_THROW(nlohmann::json(5).get<DateTime>(), nlohmann::json::exception);
}

TEST_F(ZoneTest, ConversionsFollowTheZoneAndItsDaylightSaving) {
  const DateTime winter(2026, 1, 10, 12, 0, 0, DateTimeKind::Utc);
  const DateTime summer(2026, 7, 10, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
  EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
  EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
  // 02:30 on the spring-forward day does not exist; it is read with the standard offset.
  const DateTime gap(2026, 3, 29, 2, 30, 0, DateTimeKind::Local);
  // 02:30 minus the standard hour is 01:30 UTC; the summer offset would give 00:30 and hour 0.
  EXPECT_EQ(gap.ToUniversalTime().Hour(), 1);
}

TEST(DateTimeCalendar, UnixTimeDaysAndSaturation) {
  const DateTime t = DateTime::FromUnixSeconds(1'700'000'000);
  EXPECT_EQ(t.ToIso(), "2023-11-14T22:13:20.0000000Z");
  EXPECT_EQ(t.ToUnixSeconds(), 1'700'000'000);
  // A time just before the epoch must stay negative and not round to zero.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
  EXPECT_EQ(t.DayOfWeek(), engine::DayOfWeek::Tuesday);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  // February 2026 has 28 days, so from the 27th to March 2nd is three days.
  EXPECT_EQ((DateTime(2026, 3, 2) - DateTime(2026, 2, 27)).Days(), 3);
  EXPECT_EQ(DateTime::MaxValue().AddMinutes(5), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  // A plain 64-bit addition would overflow here, so the limit has to be applied without relying on
  // the wrapped sum.
  EXPECT_EQ(DateTime::MaxValue().AddTicks(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2026, 2, 30), DateTime::MinValue()) << "impossible dates give the minimum";
  EXPECT_EQ(DateTime(2026, 1, 1, 0, 0, 0).AddMinutes(90).Hour(), 1);
}

TEST(TimeSpanTest, ComponentsAndSaturation) {
  const TimeSpan span = TimeSpan::FromHours(26) + TimeSpan::FromSeconds(5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Seconds(), 5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36.0);
  // Components keep the sign and truncate towards zero: minus 36 hours is -1 day and -12 hours.
  EXPECT_EQ((-TimeSpan::FromDays(1.5)).Hours(), -12);
  EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
  // The signed 64-bit minimum has no positive counterpart, so its magnitude saturates.
  EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
  // Values that no tick count can hold need handling before conversion to an integer: too large
  // becomes the maximum, NaN becomes zero.
  EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero());
}
