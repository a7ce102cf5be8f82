/*
 * Stores values through ComplexDataSaver, checks the exact JSON text that lands in Prefs, then
 * reads them back. Session brings its own to_json and from_json, so a struct holding a date takes
 * the same route as a plain integer. The second test covers missing, null and malformed text,
 * where dates follow stricter rules than other types.
 */
#include <stdexcept>
#include <string>

#include "ProfileFixture.h"
#include "persistence/ComplexDataSaver.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Prefs;
using Orvane::Editor::Helper::ComplexDataSaver;

namespace {

struct Session {
  int count = 0;
  DateTime start;
};
// A braced list of string-keyed pairs becomes a JSON object, and its keys are written in sorted
// order, which is why count precedes start in the expected text.
void to_json(nlohmann::json& j, const Session& s) { j = {{"count", s.count}, {"start", s.start}}; }
void from_json(const nlohmann::json& j, Session& s) {
  j.at("count").get_to(s.count);
  j.at("start").get_to(s.start);
}

class ComplexDataSaverTest : public ProfileFixture {};

TEST_F(ComplexDataSaverTest, ValuesRoundTripAsJsonTextWithTheDateKind) {
  // The added ticks appear as the seven fraction digits .1234567, so losing even one tick would
  // change the stored text.
  const DateTime utc = DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Utc).AddTicks(1234567);
  ComplexDataSaver::ConvertToJson("LastSession", Session{3, utc});
  ComplexDataSaver::ConvertToJson("custom_first_open_time", int64_t{1'767'000'000'123});
  ComplexDataSaver::ConvertToJson("timer", DateTime::MaxValue());
  EXPECT_EQ(Prefs::GetString("LastSession"), R"({"count":3,"start":"2026-01-02T03:04:05.1234567Z"})");
  EXPECT_EQ(Prefs::GetString("custom_first_open_time"), "1767000000123");

  Session back = ComplexDataSaver::ConvertFromJson<Session>("LastSession");
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.start, utc);
  EXPECT_EQ(back.start.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(ComplexDataSaver::ConvertFromJson<int64_t>("custom_first_open_time"), 1'767'000'000'123);
  EXPECT_EQ(ComplexDataSaver::ConvertDateFromJson("timer"), DateTime::MaxValue());
  EXPECT_EQ(ComplexDataSaver::ConvertDateFromJson("timer").Kind(), DateTimeKind::Unspecified);
}

TEST_F(ComplexDataSaverTest, MissingValuesGiveDefaultsExceptForADateWhichHasNoTime) {
  engine::Log::ClearRecent();
  EXPECT_EQ(ComplexDataSaver::ConvertFromJson<Session>("nothing").count, 0);
  EXPECT_TRUE(engine::Log::Contains("null"));
  // Unlike a missing key, this is valid JSON; it still yields the value-initialised 0.
  Prefs::SetString("nullText", "null");
  EXPECT_EQ(ComplexDataSaver::ConvertFromJson<int>("nullText"), 0);
  try {
    ComplexDataSaver::ConvertDateFromJson("nothing");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no time");
  }
  Prefs::SetString("bad", "2026-01-02");  // not a quoted JSON text
  EXPECT_ANY_THROW(ComplexDataSaver::ConvertDateFromJson("bad"));
}

}  // namespace
