#pragma once
// How a looping tween starts each new leg: from the start again, back the way it came, or from
// where the last leg ended (each leg adds the same change again).
namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// How an absolute rotation reaches its angle: the short way round, or through every degree between.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace engine
