#pragma once
// The sensor at a bar's other end. It behaves exactly like Head (it too jams the pull through
// isHeadLocked); the separate type lets level content tell the two ends apart.
#include "mechanisms/Head.h"

class Tail : public Head {};
