// level_validator: plays every level scene of the build list headless, with a fixed step and
// seed and a temporary data folder. Each level must be won by its LevelSolution within the
// solution's time budget, must not be won when nobody touches it for that budget nor when the
// solution's pulls are made in the reverse order (a level any order solves is no puzzle), and its hint
// sequence must name controls of the level in the solution's order. On every frame of the
// solution the play-field rule holds (PlayFieldRule: nothing that matters lies under the HUD
// bands of the gameplay screen, which are read from its layout). Each level plays in the mode
// its name says: a timed chase must also be lost by an idle character (the chaser catches it);
// a challenge must be won within its move counter's budget, with its key collected. Prints one
// line per level and "N passed, M failed"; exits non-zero on any failure.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "PlayFieldRule.h"
#include "autoplay/LevelSolution.h"
#include "autoplay/SolutionPlayer.h"
#include "character/Player.h"
#include "framework/EventSystemServiceStatic.h"
#include "hints/HintController.h"
#include "mechanisms/BaseControl.h"
#include "persistence/SaveController.h"
#include "platform/engine/ContentFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "props/KeyTurnBase.h"
#include "props/TurnBaseCounter.h"
#include "session/GameController.h"
#include "session/LaunchOptions.h"
#include "session/LevelController.h"
#include "session/PlayField.h"

namespace {

constexpr float kStep = 1.f / 60.f;

struct Options {
  std::string content;
  uint64_t seed = 1;
  std::vector<std::string> levels;  // empty: every level scene of the build list
  bool verbose = false;
  PlayField::Bands bands;  // read from the gameplay screen once
};

struct Run {
  bool loaded = false;
  bool won = false;
  bool lost = false;
  float seconds = 0;    // game time when the level ended (or the budget)
  float budget = 0;     // the solution's budget
  std::string problem;  // why the run could not be judged
  std::vector<std::string> hintProblems;
  std::string playField;  // the first break of the play-field rule
  int moveBudget = -1;    // challenges: the counter's moves at the start
  int movesUsed = 0;      // control uses seen
  bool keyCollected = false;
};

// A challenge's counter and key; the problem when the level lacks either.
std::string FindChallengeParts(engine::Scene* level, TurnBaseCounter*& counter, KeyTurnBase*& key) {
  int counters = 0, keys = 0;
  for (const auto& object : level->AllObjects()) {
    if (auto* c = object->GetComponent<TurnBaseCounter>()) {
      counter = c;
      ++counters;
    }
    if (auto* k = object->GetComponent<KeyTurnBase>()) {
      key = k;
      ++keys;
    }
  }
  if (counters != 1) return "holds " + std::to_string(counters) + " move counters instead of one";
  if (keys != 1) return "holds " + std::to_string(keys) + " keys instead of one";
  return {};
}

// Statics that outlive an engine: the bus, the profile, the session flags and the hint.
void ResetStatics() {
  EventSystemServiceStatic::Clear();
  SaveController::UnloadProfile();
  GameController::isBonusTurn = GameController::isBonusSeconds = false;
  HintController::hintingLevel = -1;
}

// Objects of the controls the hint sequence points at, in order.
std::vector<engine::GameObject*> HintedControls(const HintController& hints) {
  std::vector<engine::GameObject*> out;
  if (!hints.hintDatas.empty()) {
    for (const HintData& step : hints.hintDatas) {
      BaseControl* control = step.control.Get();
      out.push_back(control ? control->gameObject() : nullptr);
    }
    return out;
  }
  for (const engine::Ref<BaseControl>& ref : hints.controls) {
    BaseControl* control = ref.Get();
    out.push_back(control ? control->gameObject() : nullptr);
  }
  return out;
}

// The hint sequence must point at controls of this level, in the order the solution uses them.
std::vector<std::string> CheckHints(engine::Scene* level, const LevelSolution* solution) {
  std::vector<std::string> out;
  HintController* hints = nullptr;
  for (const auto& object : level->AllObjects())
    if ((hints = object->GetComponent<HintController>())) break;
  if (!hints) {
    out.push_back("no HintController");
    return out;
  }
  const std::vector<engine::GameObject*> order = HintedControls(*hints);
  if (order.empty()) out.push_back("the hint sequence is empty");
  for (size_t i = 0; i < order.size(); ++i) {
    if (!order[i]) {
      out.push_back("hint step " + std::to_string(i + 1) + " names no control");
    } else if (order[i]->GetScene() != level) {
      out.push_back("hint step " + std::to_string(i + 1) + " names a control outside the level");
    }
  }
  if (!solution || !out.empty()) return out;
  // Every solution target is a control or a part of one (a handle): compare by owning control.
  const std::vector<engine::GameObject*> used = solution->ControlOrder();
  auto owner = [&order](engine::GameObject* g) -> engine::GameObject* {
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->Parent())
      for (engine::GameObject* c : order)
        if (t->gameObject() == c) return c;
    return nullptr;
  };
  std::vector<engine::GameObject*> usedControls;
  for (engine::GameObject* g : used) {
    engine::GameObject* c = owner(g);
    if (!c) {
      out.push_back("the solution uses '" + (g ? g->Name() : std::string("?")) + "', which no hint names");
      continue;
    }
    if (usedControls.empty() || usedControls.back() != c) usedControls.push_back(c);
  }
  if (out.empty() && usedControls != order) out.push_back("the hint order differs from the solution's order");
  return out;
}

enum class Script { Solution, Idle, Reversed };

// The solution with its taps and drags in the reverse order; waits stay where they are.
void ReversePresses(LevelSolution& solution) {
  std::vector<size_t> presses;
  for (size_t i = 0; i < solution.steps.size(); ++i)
    if (solution.steps[i].action == SolutionAction::Tap || solution.steps[i].action == SolutionAction::Drag)
      presses.push_back(i);
  for (size_t a = 0, b = presses.size(); a + 1 < b; ++a, --b)
    std::swap(solution.steps[presses[a]], solution.steps[presses[b - 1]]);
}

// Distinct controls the solution presses, in order (a repeated press of one control counts once).
size_t DistinctPresses(const LevelSolution& solution) {
  std::vector<engine::GameObject*> seen;
  for (engine::GameObject* g : solution.ControlOrder())
    if (std::find(seen.begin(), seen.end(), g) == seen.end()) seen.push_back(g);
  return seen.size();
}

Run Play(const Options& opt, const std::string& sceneName, Script script, float budget) {
  const bool withSolution = script == Script::Solution;
  ResetStatics();
  Run run;
  engine::Engine engine(
      engine::EngineOptions{.headless = true, .contentRoot = opt.content, .seed = opt.seed});
  engine::Random::Seed(opt.seed);
  engine.System<engine::InputSystem>();
  engine.System<engine::EventSystem>();
  engine::PhysicsWorld::Get();
  engine.System<engine::TweenSystem>();

  engine::Log::ClearRecent();
  engine::Scene* level = LaunchOptions::LoadLevelAlone(sceneName);
  if (!level) {
    run.problem = "does not load";
    for (const engine::LogLine& line : engine::Log::Recent())
      if (line.level == engine::LogLevel::Error) {
        run.problem += ": " + line.text;
        break;
      }
    return run;
  }
  run.loaded = true;
  LevelSolution* solution = LevelSolution::FindIn(level);
  if (!solution) {
    run.problem = "has no LevelSolution";
    return run;
  }
  for (const std::string& p : solution->Problems()) run.problem += (run.problem.empty() ? "" : "; ") + p;
  if (!run.problem.empty()) return run;
  run.budget = budget > 0 ? budget : solution->timeBudget;
  if (withSolution) run.hintProblems = CheckHints(level, solution);

  Player* found = nullptr;
  int players = 0;
  for (const auto& object : level->AllObjects())
    if (Player* p = object->GetComponent<Player>()) {
      found = p;
      ++players;
    }
  if (players != 1) {
    run.problem = "holds " + std::to_string(players) + " characters instead of one";
    return run;
  }
  engine::Ref<Player> player = found;
  const GameMode mode = LevelController::gameMode;
  engine::Ref<TurnBaseCounter> counter;
  engine::Ref<KeyTurnBase> key;
  if (mode == GameMode::TurnBase) {
    TurnBaseCounter* c = nullptr;
    KeyTurnBase* k = nullptr;
    run.problem = FindChallengeParts(level, c, k);
    if (!run.problem.empty()) return run;
    counter = c;
    key = k;
    run.moveBudget = c->turn;
  }
  // Every control use, as the move counter hears it.
  struct MoveTally {
    int uses = 0;
    void OnUse() { ++uses; }
  } tally;
  EventSystemServiceStatic::AddListener(&tally, "ON_USE_CONTROL", &MoveTally::OnUse);
  if (script == Script::Reversed) {
    if (DistinctPresses(*solution) < 2 || solution->orderFree) {
      run.problem = solution->orderFree ? "skip: order free" : "skip";
      return run;
    }
    ReversePresses(*solution);
  }
  if (script != Script::Idle)
    engine::GameObject::Create("Autoplay", nullptr, level)->AddComponent<SolutionPlayer>();

  std::optional<PlayFieldRule> rule;
  if (engine::Camera* camera = engine::Camera::Main(); camera && withSolution)
    rule.emplace(PlayField::WorldRect(*camera, opt.bands), camera->WorldRect());
  const double start = engine::Time::Now();
  if (rule) rule->Check(*level, 0);
  while (engine::Time::Now() - start < run.budget) {
    engine.Step(kStep);
    Player* p = player.Get();
    if (!p) {
      run.problem = "the character was destroyed";
      break;
    }
    if (p->isDead) {
      run.lost = true;
      break;
    }
    if (SolutionPlayer::HasWon(p)) {
      run.won = true;
      break;
    }
    if (rule) {
      if (engine::Camera* camera = engine::Camera::Main())
        rule->SetView(PlayField::WorldRect(*camera, opt.bands), camera->WorldRect());
      rule->Check(*level, static_cast<float>(engine::Time::Now() - start));
    }
  }
  if (rule) run.playField = rule->Problem();
  EventSystemServiceStatic::RemoveListener(&tally, "ON_USE_CONTROL", &MoveTally::OnUse);
  run.movesUsed = tally.uses;
  if (KeyTurnBase* k = key.Get()) run.keyCollected = k->completed;
  run.seconds = static_cast<float>(engine::Time::Now() - start);
  return run;
}

std::string Fixed(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  opt.content = engine::ContentFolder::Default();
  CLI::App cli{"Plays every level by its solution and checks it wins, and that idling does not"};
  cli.add_option("--content", opt.content, "Content folder");
  cli.add_option("--seed", opt.seed, "Seed of the random generator");
  cli.add_flag("--verbose", opt.verbose, "Print the engine log");
  cli.add_option("levels", opt.levels, "Level scene names (default: all in the build list)");
  CLI11_PARSE(cli, argc, argv);

  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetConsole(opt.verbose);

  std::string pattern = (std::filesystem::temp_directory_path() / "pinpath-validator-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  if (!dir) {
    std::fprintf(stderr, "level_validator: cannot create a temporary data folder\n");
    return 2;
  }
  engine::DataFolder::Set(dir);
  engine::Prefs::Open(engine::DataFolder::File(engine::Prefs::DEFAULT_FILE_NAME));

  std::vector<std::string> names = opt.levels;
  if (names.empty()) {
    engine::Engine probe(
        engine::EngineOptions{.headless = true, .contentRoot = opt.content, .seed = opt.seed});
    for (const std::string& n : probe.Scenes().BuildList())
      if (LaunchOptions::IsLevelScene(n)) names.push_back(n);
  }
  {
    // The bands come from the gameplay screen's layout; its objects only wake, nothing runs.
    ResetStatics();
    engine::Engine probe(
        engine::EngineOptions{.headless = true, .contentRoot = opt.content, .seed = opt.seed});
    engine::Scene* gui = probe.Scenes().LoadScene("GUI");
    if (!gui) {
      std::fprintf(stderr, "level_validator: no gameplay screen \"GUI\" to read the HUD bands from\n");
      return 2;
    }
    opt.bands = PlayField::FromHud(*gui);
    std::printf("play field: top band %.3f, bottom band %.3f of the screen height\n", opt.bands.top,
                opt.bands.bottom);
  }

  int passed = 0, failed = 0;
  for (const std::string& name : names) {
    std::string verdict;
    Run solved = Play(opt, name, Script::Solution, 0);
    if (!solved.problem.empty()) {
      verdict = solved.problem;
    } else if (!solved.won) {
      verdict = solved.lost ? "the solution loses at " + Fixed(solved.seconds) + " s"
                            : "the solution does not win within " + Fixed(solved.budget) + " s";
    } else if (solved.moveBudget >= 0 && solved.movesUsed > solved.moveBudget) {
      verdict = "the solution uses " + std::to_string(solved.movesUsed) + " moves of a budget of " +
                std::to_string(solved.moveBudget);
    } else if (solved.moveBudget >= 0 && !solved.keyCollected) {
      verdict = "the solution wins without collecting the key";
    } else {
      const GameMode mode = LaunchOptions::ModeOfLevelScene(name);
      // A chase idles longer than the budget: the chaser must still catch a character who waits.
      Run idle =
          Play(opt, name, Script::Idle, mode == GameMode::TimeChase ? solved.budget * 2 : solved.budget);
      // The order rule is the campaign's: a challenge is about its move budget and a chase about
      // speed, where any order of the same pulls may rightly win.
      Run reversed;
      if (mode == GameMode::Normal)
        reversed = Play(opt, name, Script::Reversed, solved.budget);
      else
        reversed.problem = "skip";
      const bool reverseSkipped = reversed.problem.rfind("skip", 0) == 0;
      if (!idle.problem.empty())
        verdict = "idle run: " + idle.problem;
      else if (idle.won)
        verdict = "idling wins at " + Fixed(idle.seconds) + " s";
      else if (mode == GameMode::TimeChase && !idle.lost)
        verdict = "the chaser never catches a character who waits";
      else if (!reverseSkipped && !reversed.problem.empty())
        verdict = "reversed run: " + reversed.problem;
      else if (!reverseSkipped && reversed.won)
        verdict = "the solution's pulls in reverse order also win, at " + Fixed(reversed.seconds) + " s";
      else if (!solved.playField.empty())
        verdict = solved.playField;
      else if (!solved.hintProblems.empty()) {
        for (const std::string& p : solved.hintProblems) verdict += (verdict.empty() ? "hints: " : "; ") + p;
      }
      if (verdict.empty()) {
        ++passed;
        const std::string moves = solved.moveBudget >= 0 ? "; moves " + std::to_string(solved.movesUsed) +
                                                               " of " + std::to_string(solved.moveBudget)
                                                         : "";
        const std::string idleText = idle.lost ? "loses at " + Fixed(idle.seconds) + " s" : "does not win";
        const char* reversedText =
            mode != GameMode::Normal ? "n/a (not a campaign level)"
            : reverseSkipped         ? (reversed.problem == "skip" ? "n/a (one control)" : "n/a (order free)")
            : reversed.lost          ? "loses"
                                     : "does not win";
        std::printf("PASS %s: won in %s s of %s s; idle %s; reversed %s%s\n", name.c_str(),
                    Fixed(solved.seconds).c_str(), Fixed(solved.budget).c_str(), idleText.c_str(),
                    reversedText, moves.c_str());
        continue;
      }
    }
    ++failed;
    std::printf("FAIL %s: %s\n", name.c_str(), verdict.c_str());
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  ResetStatics();
  engine::Prefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return failed == 0 && passed > 0 ? 0 : 1;
}
