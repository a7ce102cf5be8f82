#pragma once
// Wiring of the game into the engine: the frame systems every run needs, and the start-up
// scene (or the one the command line asks for).
#include "app/App.h"

namespace engine {
class Engine;
}

// Creates the platform systems in the order the frame loop expects.
void CreateSystems(engine::Engine& engine);
// Systems slow to open (the sound device), created once the first frame is on screen; a sound
// played before that opens the device itself.
void CreateLateSystems(engine::Engine& engine);
// Loads the first scene; false (logged) when none can be loaded.
bool StartGame(engine::Engine& engine, const AppOptions& options);
