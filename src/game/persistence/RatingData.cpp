/*
 * Converts the rating record to and from a JSON object. A member added to the struct needs a line
 * in both functions, under the same key, to survive a restart.
 */
#include "persistence/RatingData.h"

#include "persistence/JsonField.h"

void to_json(nlohmann::json& j, const RatingData& d) {
  j = nlohmann::json::object();
  JsonField::Write(j, "rated", d.rated);
  JsonField::Write(j, "lastIgnoreRateTime", d.lastIgnoreRateTime);
  JsonField::Write(j, "versionRate3Star", d.versionRate3Star);
}

void from_json(const nlohmann::json& j, RatingData& d) {
  JsonField::RequireObject(j, "ratingData");
  JsonField::Read(j, "rated", d.rated);
  JsonField::Read(j, "lastIgnoreRateTime", d.lastIgnoreRateTime);
  JsonField::Read(j, "versionRate3Star", d.versionRate3Star);
}
