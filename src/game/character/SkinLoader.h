#pragma once
// The skin loader belongs to the skin catalogue; this name is kept for the character's includes.
#include "skins/SkinLoader.h"
