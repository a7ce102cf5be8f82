#pragma once
// Small rig and controller fixtures written into a temporary content folder for the anim tests.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace anim_test {

// Two-bone rig: "body" (root) and "arm" 1 unit along it; a hat slot shown only by the Wizard skin.
inline const char* kRig = R"({
  "palette": {"shirt": "#2040C0"},
  "bones": [
    {"name": "body", "rotation": 0},
    {"name": "arm", "parent": "body", "x": 1, "y": 0}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "hat", "bone": "body", "attachment": "hat"}
  ],
  "attachments": {
    "body": {"body": {"type": "roundrect", "color": "@shirt", "size": [0.3, 0.4], "cornerRadius": 0.05}},
    "arm": {"arm": {"type": "capsule", "color": "#FFFFFF", "size": [0.08, 0.3]},
            "fist": {"type": "circle", "color": "#FF0000", "radius": 0.05}}
  },
  "skins": [
    {"name": "Basic"},
    {"name": "Wizard", "colors": {"shirt": "#800080"},
     "attachments": {"hat": {"hat": {"type": "polygon", "color": "#FFFF00", "points": [[0,0],[0.1,0.3],[0.2,0]]}}}}
  ],
  "animations": {
    "Wave": {"duration": 0.5,
      "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}},
      "events": [{"time": 0.25, "name": "step"}]},
    "Punch": {"duration": 0.5,
      "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 0, "curve": "stepped"}]}},
      "slots": {"arm": {"attachment": [{"time": 0, "name": "fist"}]}}},
    "Idle": {"duration": 1, "bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1, "y": 2}]}}}
  }
})";

// A door: Closed <-> Open on the "open" trigger, Open then Close runs back to Closed at its end.
inline const char* kController = R"({
  "parameters": [{"name": "open", "type": "trigger"}, {"name": "locked", "type": "bool"},
                 {"name": "speed", "type": "float"}],
  "clips": {
    "Closed": {"length": 1, "loop": true, "curves": [{"path": "Leaf", "property": "rotation", "keys": [{"time": 0, "value": 0}]}]},
    "Open": {"length": 1, "curves": [
      {"path": "Leaf", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
      {"path": "Leaf", "property": "active", "keys": [{"time": 0, "value": true}]}],
      "events": [{"time": 0.5, "function": "Creak"}]},
    "Close": {"length": 0.5, "curves": [{"path": "Leaf", "property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}]}]}
  },
  "states": [
    {"name": "Closed", "clip": "Closed"},
    {"name": "Open", "clip": "Open"},
    {"name": "Close", "clip": "Close"},
    {"name": "Walk", "skeleton": {"animation": "Wave", "loop": true}}
  ],
  "defaultState": "Closed",
  "transitions": [
    {"from": "Closed", "to": "Open", "conditions": [{"trigger": "open"}, {"bool": "locked", "value": false}]},
    {"from": "Open", "to": "Close", "exitTime": 1},
    {"from": "Close", "to": "Closed"},
    {"from": "Any", "to": "Walk", "conditions": [{"float": "speed", "greater": 0.5}]}
  ]
})";

// A content folder holding rigs/Door.json, rigs/Broken.json and anim/Door.json.
inline std::string ContentFolder() {
  // One folder per test process (ctest runs several at once), removed when the process ends.
  static const testing_support::TempFolder folder("pinpath_anim_content");
  static const std::string root = [] {
    const std::string dir = folder.String();
    std::filesystem::create_directories(dir + "/rigs");
    std::filesystem::create_directories(dir + "/anim");
    std::ofstream(dir + "/rigs/Door.json") << kRig;
    std::ofstream(dir + "/rigs/Broken.json")
        << R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})";
    std::ofstream(dir + "/anim/Door.json") << kController;
    return dir;
  }();
  return root;
}

}  // namespace anim_test
