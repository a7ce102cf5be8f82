#pragma once
// The game's constant key tables: preference keys and event-bus names shared by several features.
// Callers spell them through these members so a key is written in one place only.

struct GameConstant {
  struct PLAYERPREF_KEY {
    static constexpr const char* skipAdRemain = "skipAdRemain";
    static constexpr const char* boughtPackId = "boughtPackId";
    static constexpr const char* isX2Coin = "isX2Coin";
  };
  struct EVENT_BATCH_NAME {
    static constexpr const char* OnSkipAdTicketChange = "OnSkipAdTicketChange";
    static constexpr const char* OnBuyIap = "OnBuyIap";
    static constexpr const char* OnBuyIapFail = "OnBuyIapFail";
    // Raised by the level catalogue and the configuration.
    static constexpr const char* ON_NEW_LEVEL = "ON_NEW_LEVEL";
    static constexpr const char* ON_FETCH_REMOTE_CONFIG_COMPLETE = "ON_FETCH_REMOTE_CONFIG_COMPLETE";
  };
};
