#pragma once
// How a skin is obtained; stored as its number in the skin catalogue JSON.
enum class UnlockType : int { NONE = 0, ADS = 1, COIN = 2, GACHA = 3, IAP = 4 };
