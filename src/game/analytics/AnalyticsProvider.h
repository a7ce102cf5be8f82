#pragma once
// The single entry for product analytics: an event (name and optional parameters) is held back
// while offline or while the analytics back end is not ready, then goes to the back end's main
// service (parameters as texts) and to the engine's service (parameters as given). It also owns
// the name-based attribution connection and the purchase reports to both attribution services,
// and switches collection on or off for consent. Reached through ServiceProvider::Analytics().
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stack>
#include <string>

#include "framework/PurchasedProduct.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Tessel {

class AnalyticsSettings;
class BaseFirebaseInitializer;

class AnalyticsProvider : public engine::Component {
 public:
  using Payload = nlohmann::ordered_json;  // an object: integers, floats, booleans, strings

  struct PendingEventData {
    std::string Name;
    std::optional<nlohmann::ordered_json> Payload;  // a private copy
  };

  engine::Ref<AnalyticsSettings> _settings;
  // The attribution service may be started (set by start-up once the ads are up).
  bool _wasTenjinFirstInitialization = false;
  // Purchase tokens of the token-based attribution service by product id; from the service
  // settings ("token_attribution"/"purchase_tokens") when the start-up object sets none.
  std::map<std::string, std::string> AdjustIAPTokens;

  void Init();
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void SendEvent(const std::string& name, const std::optional<Payload>& payload = std::nullopt);
  void SendEvent(const std::string& name, const std::string& payloadKey, const Payload& payloadValue);
  void SendEventToTenjin(const std::string& eventName);
  void ActivateTenjin(bool reInitialize = false);
  void InitializeTenjin();
  void OptInAnalytics();
  void OptOutAnalytics();
  void OptInTenjin() { ActivateTenjin(true); }
  void OptOutTenjin() { ActivateTenjin(true); }
  void LogPurchaseToTenjin(const PurchasedProduct& product);
  void LogPurchaseToAdjust(const PurchasedProduct& product);
  void LogTenjinAndroidPurchase(const std::string& productId, const std::string& currencyCode, int quantity,
                                double unitPrice, const std::string& receipt, const std::string& signature);
  void LogTenjinIOSPurchase(const std::string& productId, const std::string& currencyCode, int quantity,
                            double unitPrice, const std::string& transactionId, const std::string& receipt);
  static void SetUserProperty(const std::string& key, const std::string& value);
  static void DisableUnityAnaylyticsOnStartup();
  // Test hook: the event "tets".
  void SendTenjinEvent() { SendEvent("tets"); }

  bool GdprConsentEnabled() const;
  bool ForceShowGdprWindow() const;
  // The text form the main service receives ("5", "0.5", "True", the string itself).
  static std::string ValueText(const Payload& value);
  size_t PendingCommonEvents() const { return _commonPendingEvents.size(); }
  size_t PendingFirebaseEvents() const { return _firebasePendingEvents.size(); }

 private:
  void SendEventInternal(const std::string& name, const std::optional<Payload>& payload);
  void SendPendingCommonEvents();
  void SendPendingFirebaseEvents();
  void SendToMainService(const std::string& name, const std::optional<Payload>& payload);
  void OnInternetAvailabilityChanged(bool available);
  void OnFirebaseInitialized(bool success);
  bool GateReady() const;
  std::string TenjinKey() const;

  std::stack<PendingEventData> _commonPendingEvents;
  std::stack<PendingEventData> _firebasePendingEvents;
  Payload _payloadDictionary = Payload::object();
  bool tenjinStarted_ = false;
  bool subscribed_ = false;
  engine::Ref<BaseFirebaseInitializer> gate_;
};

}  // namespace Tessel
