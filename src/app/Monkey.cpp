#include "app/Monkey.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "persistence/ProfileCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"

namespace {

// Keys a player may press: navigation and editing keys and a few letters. F11 (full screen)
// and anything that closes the window are left out so the session runs its full time.
constexpr SDL_Keycode kKeys[] = {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_RETURN, SDLK_BACKSPACE, SDLK_SPACE,
                                 SDLK_TAB,    SDLK_LEFT,    SDLK_RIGHT,  SDLK_UP,        SDLK_DOWN,
                                 SDLK_a,      SDLK_z,       SDLK_0,      SDLK_9};

}  // namespace

Monkey::Monkey(uint64_t seed, float seconds) : rng_(seed), left_(seconds) {
  std::printf("Monkey: %g s of random input, seed %llu\n", seconds, static_cast<unsigned long long>(seed));
}

bool Monkey::Finish(const std::string& dataFolder) const {
  std::printf("Monkey: %d actions over %d frames, digest %016llx\n", actions_, frames_,
              static_cast<unsigned long long>(digest_));
  const auto problems = ProfileCheck::Problems(dataFolder);
  for (const std::string& problem : problems)
    std::fprintf(stderr, "Monkey: broken file %s\n", problem.c_str());
  return problems.empty();
}

bool Monkey::Feed(float dt, engine::Vec2 screen) {
  if (left_ <= 0) return false;
  left_ -= dt;
  if (plan_.empty()) {
    // Where the game is when an action starts goes into the digest too, so equal digests mean
    // the game took the same path, not only that the same input was sent.
    if (engine::Engine* engine = engine::Engine::TryCurrent())
      if (const engine::Scene* scene = engine->Scenes().ActiveScene()) {
        for (char c : scene->Name()) Mix(uint64_t(uint8_t(c)));
        Mix(scene->AllObjects().size());
      }
    Plan();
  }
  for (const Event& e : plan_.front()) Send(e, screen);
  plan_.pop_front();
  ++frames_;
  return true;
}

void Monkey::Plan() {
  ++actions_;
  const uint64_t pick = Below(100);
  const float x = Unit(), y = Unit();
  if (pick < 45) {  // tap
    plan_.push_back({{Kind::Down, x, y}});
    plan_.push_back({{Kind::Up, x, y}});
  } else if (pick < 65) {  // drag to another point
    const float tx = Unit(), ty = Unit();
    const int steps = 3 + int(Below(18));
    plan_.push_back({{Kind::Down, x, y}});
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      plan_.push_back({{Kind::Move, x + (tx - x) * t, y + (ty - y) * t}});
    }
    plan_.push_back({{Kind::Up, tx, ty}});
  } else if (pick < 80) {  // key press
    const int key = int(kKeys[Below(std::size(kKeys))]);
    plan_.push_back({{Kind::KeyDown, 0, 0, key}});
    plan_.push_back({{Kind::KeyUp, 0, 0, key}});
  } else {  // look at the screen for a while
    Idle(10 + int(Below(80)));
    return;
  }
  Idle(1 + int(Below(20)));
}

void Monkey::Send(const Event& e, engine::Vec2 screen) {
  Mix(uint64_t(frames_));
  Mix(uint64_t(e.kind));
  uint32_t bits[2];
  std::memcpy(&bits[0], &e.x, 4);
  std::memcpy(&bits[1], &e.y, 4);
  Mix(bits[0]);
  Mix(bits[1]);
  Mix(uint64_t(e.key));
  switch (e.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: {
      const auto phase = e.kind == Kind::Down ? engine::PointerPhase::Down
                         : e.kind == Kind::Up ? engine::PointerPhase::Up
                                              : engine::PointerPhase::Move;
      engine::Input::Inject({phase, {e.x * screen.x, e.y * screen.y}});
      break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      SDL_Event k{};
      k.type = e.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      k.key.state = e.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      k.key.keysym.sym = e.key;
      k.key.keysym.scancode = SDL_GetScancodeFromKey(e.key);
      SDL_PushEvent(&k);
      // Printable keys also type their character, as a keyboard does.
      if (e.kind == Kind::KeyDown && e.key >= SDLK_SPACE && e.key < 127) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.text[0] = char(e.key);
        SDL_PushEvent(&t);
      }
      break;
    }
  }
}

void Monkey::Mix(uint64_t value) {
  // FNV-1a over the bytes of value.
  for (int i = 0; i < 8; ++i) {
    digest_ ^= (value >> (8 * i)) & 0xff;
    digest_ *= 1099511628211ull;
  }
}
