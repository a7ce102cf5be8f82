/*
 * Checks time zone conversion against the zone data installed on the machine. A table converts UTC
 * instants into wall time around daylight saving switches and far in the future. Other tests cover
 * unknown IDs, the local ID read from the TZ variable, and damaged zone files. The TZ test changes
 * the environment of the process and has to restore it.
 */
#include "platform/device/TimeZones.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/storage/AtomicFile.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeZones;

namespace {

// One UTC instant with the wall time expected in the zone and whether daylight saving is in force
// there.
struct ZoneCase {
  const char* zone;
  DateTime utc;
  const char* local;  // ISO text of the converted wall time
  bool isDst;
};

class TimeZonesConvertTest : public ::testing::TestWithParam<ZoneCase> {};

}  // namespace

TEST_P(TimeZonesConvertTest, ConvertsUtcIntoStoredZone) {
  const auto& c = GetParam();
  const DateTime local = TimeZones::ConvertTime(c.utc, c.zone);
  EXPECT_EQ(local.ToIso(), c.local);
  // The result is neither UTC nor the machine's local time, so its kind is Unspecified and its ISO
  // text carries no Z or offset.
  EXPECT_EQ(local.Kind(), DateTimeKind::Unspecified);
  // Daylight saving is looked up by the UTC instant, since a wall time can occur twice when clocks
  // go back.
  EXPECT_EQ(TimeZones::FindSystemTimeZoneById(c.zone)->IsDaylightSavingTime(c.utc.ToUnixSeconds()), c.isDst);
}

// The two March rows for Berlin are one second apart, yet the wall time jumps from 01:59:59 to
// 03:00:00. Sydney has daylight saving in January, which covers a summer that spans the new year,
// and Kolkata covers an offset with a half hour.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeZonesConvertTest,
    ::testing::Values(ZoneCase{"Europe/Berlin", DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc),
                               "2026-01-15T13:00:00.0000000", false},
                      ZoneCase{"Europe/Berlin", DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc),
                               "2026-07-15T14:00:00.0000000", true},
                      // The switch at 01:00 UTC on the last Sunday of March.
                      ZoneCase{"Europe/Berlin", DateTime(2026, 3, 29, 0, 59, 59, DateTimeKind::Utc),
                               "2026-03-29T01:59:59.0000000", false},
                      ZoneCase{"Europe/Berlin", DateTime(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc),
                               "2026-03-29T03:00:00.0000000", true},
                      // Past the file's transition table the zone's rule applies.
                      ZoneCase{"Europe/Berlin", DateTime(2060, 7, 1, 12, 0, 0, DateTimeKind::Utc),
                               "2060-07-01T14:00:00.0000000", true},
                      ZoneCase{"Europe/Berlin", DateTime(2060, 12, 1, 12, 0, 0, DateTimeKind::Utc),
                               "2060-12-01T13:00:00.0000000", false},
                      ZoneCase{"America/New_York", DateTime(2026, 7, 4, 16, 0, 0, DateTimeKind::Utc),
                               "2026-07-04T12:00:00.0000000", true},
                      ZoneCase{"Australia/Sydney", DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                               "2026-01-01T11:00:00.0000000", true},
                      ZoneCase{"Australia/Sydney", DateTime(2060, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                               "2060-01-01T11:00:00.0000000", true},
                      ZoneCase{"Asia/Kolkata", DateTime(2026, 5, 1, 0, 0, 0, DateTimeKind::Utc),
                               "2026-05-01T05:30:00.0000000", false},
                      ZoneCase{"UTC", DateTime(2026, 5, 1, 0, 0, 0, DateTimeKind::Utc),
                               "2026-05-01T00:00:00.0000000", false}));

TEST(TimeZones, UnknownOrInvalidIdsThrowWithTheId) {
  // An ID must be a plain relative zone name. An absolute path is refused even if it leads to a
  // zone file, and so are parent folders, doubled slashes and trailing spaces.
  for (const char* id : {"Mars/Olympus", "", "../../etc/passwd", "/usr/share/zoneinfo/UTC", "Europe//Berlin",
                         "Europe/Berlin ", "W. Europe Standard Time"}) {
    try {
      TimeZones::ConvertTime(DateTime::UtcNow(), id);
      ADD_FAILURE() << "no error for '" << id << "'";
    } catch (const engine::TimeZoneNotFound& e) {
      EXPECT_EQ(std::string(e.what()),
                "The time zone ID '" + std::string(id) + "' was not found on the local computer.");
    }
    // The same lookup without an exception: an unknown ID gives null.
    EXPECT_EQ(TimeZones::TryFind(id), nullptr);
  }
}

TEST(TimeZones, LocalIdFollowsTz) {
  const char* old = std::getenv("TZ");
  // Copied, because the pointer from getenv may no longer be valid after setenv.
  const std::string saved = old ? old : "";
  // TZ may carry a leading colon or a full path into the zoneinfo folder; both are reduced to the
  // bare ID.
  setenv("TZ", ":Asia/Tokyo", 1);
  EXPECT_EQ(TimeZones::LocalId(), "Asia/Tokyo");
  setenv("TZ", "/usr/share/zoneinfo/America/Sao_Paulo", 1);
  EXPECT_EQ(TimeZones::LocalId(), "America/Sao_Paulo");
  // An unset TZ differs from an empty one, so it is removed again rather than set to "".
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
}

TEST(TimeZoneInfo, RejectsBrokenFiles) {
  const auto real = engine::AtomicFile::Read("/usr/share/zoneinfo/Europe/Berlin");
  ASSERT_TRUE(real);
  // The whole file has to load first, otherwise the refusals below would prove nothing.
  EXPECT_TRUE(engine::TimeZoneInfo::FromTzif("x", *real));
  // Cuts the file at several lengths, from empty to half its size; each must be refused rather
  // than loaded in part.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{44}, real->size() / 2})
    EXPECT_FALSE(engine::TimeZoneInfo::FromTzif("x", real->substr(0, cut))) << cut;
  std::string badMagic = *real;
  // The rest of the file stays intact, so the changed first byte is the sole reason for the
  // refusal.
  badMagic[0] = 'X';
  EXPECT_FALSE(engine::TimeZoneInfo::FromTzif("x", badMagic));
}
