#pragma once
// How the character moves: walking on the ground under gravity, or descending inside a climb zone
// with gravity off. Player switches it only when it enters or leaves a "ClimbZone" trigger.
enum class MoveType { RUN = 0, CLIMB = 1 };
