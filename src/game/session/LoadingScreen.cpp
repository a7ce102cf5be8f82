/*
 * Finds the loading screen by trying a dynamic_cast on one engine component after another.
 */
#include "session/LoadingScreen.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

LoadingScreen* LoadingScreen::Find() {
  for (engine::Component* c : engine::Engine::Current().AllComponents())
    if (auto* screen = dynamic_cast<LoadingScreen*>(c)) return screen;
  return nullptr;
}
