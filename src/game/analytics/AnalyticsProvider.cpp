/*
 * Delivers analytics events to the main service and the engine's own analytics, and milestone
 * events and purchases to the attribution services. An event passes two checks: offline it waits
 * whole in _commonPendingEvents, and online but before the Firebase gate is ready its main-service
 * part waits in _firebasePendingEvents. Init subscribes to the connection and gate notifications
 * that empty these two. Name attribution starts separately, after InitializeTenjin, and is retried
 * when the connection returns or the application resumes.
 */
#include "analytics/AnalyticsProvider.h"

#include <algorithm>
#include <stdexcept>

#include "framework/AnalyticsSettings.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/InternetChecker.h"
#include "framework/ServiceProvider.h"
#include "platform/device/NumberFormat.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/sdk/analytics/AnalyticsBackend.h"
#include "platform/sdk/analytics/EngineAnalytics.h"
#include "platform/sdk/attribution/NameAttribution.h"
#include "platform/sdk/attribution/TokenAttribution.h"
#include "platform/sdk/core/SdkConfig.h"

namespace Tessel {
namespace {

const bool kRegistered = engine::ComponentType<AnalyticsProvider>("AnalyticsProvider")
                             .Field("_settings", &AnalyticsProvider::_settings)
                             .Register();

// Removes the space character and no other whitespace: "level up" becomes "levelup".
std::string WithoutSpaces(std::string name) {
  std::erase(name, ' ');
  return name;
}

nlohmann::json EngineParameters(const std::optional<AnalyticsProvider::Payload>& payload) {
  if (!payload) return nullptr;
  // Same members, same value types; invalid text bytes are replaced rather than thrown.
  return nlohmann::json::parse(
      payload->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

AnalyticsProvider* ServiceProvider::Analytics() { return FindService<AnalyticsProvider>(); }

// Strings come back without the quotes dump would add, and booleans with a capital letter. Numbers
// go through dump, so 3 gives "3" and 1.5 gives "1.5".
std::string AnalyticsProvider::ValueText(const Payload& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_null()) return "";
  return value.dump();
}

bool AnalyticsProvider::GdprConsentEnabled() const {
  const AnalyticsSettings* s = _settings.Get();
  return s && s->GdprConsentEnabled();
}

bool AnalyticsProvider::ForceShowGdprWindow() const {
  const AnalyticsSettings* s = _settings.Get();
  return s && s->ForceShowGdprWindow();
}

void AnalyticsProvider::Init() {
  // Tokens already present win over the configured ones, which are read when the map is empty.
  // Entries that are not strings are skipped.
  if (AdjustIAPTokens.empty()) {
    auto tokens =
        sdk::SdkConfig::Instance().Section("token_attribution").value("purchase_tokens", nlohmann::json());
    if (tokens.is_object())
      for (auto it = tokens.begin(); it != tokens.end(); ++it)
        if (it->is_string()) AdjustIAPTokens[it.key()] = it->get<std::string>();
  }
  // A second Init would otherwise add the listeners again.
  if (subscribed_) return;
  subscribed_ = true;
  InternetChecker::InternetAvailabilityChanged.Add(this, &AnalyticsProvider::OnInternetAvailabilityChanged);
  if (BaseFirebaseInitializer* gate = ServiceProvider::FirebaseInitializer()) {
    // Remembered so that OnDestroy unsubscribes from this same gate, if it still exists.
    gate_ = gate;
    gate->FirebaseInitializationFinished.Add(this, &AnalyticsProvider::OnFirebaseInitialized);
  }
}

void AnalyticsProvider::OnDestroy() {
  if (!subscribed_) return;
  InternetChecker::InternetAvailabilityChanged.Remove(this,
                                                      &AnalyticsProvider::OnInternetAvailabilityChanged);
  if (BaseFirebaseInitializer* gate = gate_.Get())
    gate->FirebaseInitializationFinished.Remove(this, &AnalyticsProvider::OnFirebaseInitialized);
}

void AnalyticsProvider::OnApplicationPause(bool paused) {
  if (!paused) ActivateTenjin(false);
}

// Falls back to a lookup so that a gate created after Init counts too. With no gate at all the
// answer is false and main-service events are held.
bool AnalyticsProvider::GateReady() const {
  const BaseFirebaseInitializer* gate = gate_.Get();
  if (!gate) gate = ServiceProvider::FirebaseInitializer();
  return gate && gate->FirebaseIsReady();
}

void AnalyticsProvider::SendEvent(const std::string& name, const std::optional<Payload>& payload) {
#ifndef NDEBUG
  std::string line = "AnalyticsProvider: SendEvent \"" + name + "\"\n";
  if (payload)
    for (auto it = payload->begin(); it != payload->end(); ++it)
      line += "[" + it.key() + " : " + ValueText(*it) + "]\n";
  engine::Log::Info("{}", line);
#endif
  if (InternetChecker::InternetAvailable())
    SendEventInternal(name, payload);
  else
    _commonPendingEvents.push({name, payload});
}

void AnalyticsProvider::SendEvent(const std::string& name, const std::string& payloadKey,
                                  const Payload& payloadValue) {
  const std::string clean = WithoutSpaces(name);
  if (payloadValue.is_null() || payloadKey.empty()) return SendEvent(clean);
  // The shared dictionary is rebuilt on each call; SendEvent receives a copy in its optional, so a
  // held event does not change with later calls.
  _payloadDictionary = Payload::object();
  _payloadDictionary[payloadKey] = payloadValue;
  SendEvent(clean, _payloadDictionary);
}

// The engine's analytics do not depend on the gate and get the event at once, even when the
// main-service part is held.
void AnalyticsProvider::SendEventInternal(const std::string& rawName, const std::optional<Payload>& payload) {
  const std::string name = WithoutSpaces(rawName);
  if (GateReady())
    SendToMainService(name, payload);
  else
    _firebasePendingEvents.push({name, payload});
  sdk::EngineAnalytics::Instance().CustomEvent(name, EngineParameters(payload));
}

void AnalyticsProvider::SendToMainService(const std::string& name, const std::optional<Payload>& payload) {
  sdk::StringParameters texts;
  if (payload)
    for (auto it = payload->begin(); it != payload->end(); ++it) texts.emplace_back(it.key(), ValueText(*it));
  sdk::AnalyticsBackend::Instance().LogEvent(name, texts);
}

// Events come off the top, so they need not go out in the order they were logged.
// SendEventInternal does not check the connection again and adds nothing to this queue.
void AnalyticsProvider::SendPendingCommonEvents() {
  while (!_commonPendingEvents.empty()) {
    PendingEventData e = std::move(_commonPendingEvents.top());
    _commonPendingEvents.pop();
    SendEventInternal(e.Name, e.Payload);
  }
}

// Calls SendToMainService rather than SendEventInternal, because the engine's analytics received
// these events when they were queued.
void AnalyticsProvider::SendPendingFirebaseEvents() {
  while (!_firebasePendingEvents.empty()) {
    PendingEventData e = std::move(_firebasePendingEvents.top());
    _firebasePendingEvents.pop();
    SendToMainService(e.Name, e.Payload);
  }
}

// After a failure the events stay held; a returning connection sends them if the gate is ready by
// then.
void AnalyticsProvider::OnFirebaseInitialized(bool success) {
  if (success) SendPendingFirebaseEvents();
}

// An event logged offline before the gate is ready moves in steps: it waits in the common queue,
// reaches the engine's analytics here while its main-service part moves to the Firebase queue, and
// leaves that one when the gate reports success.
void AnalyticsProvider::OnInternetAvailabilityChanged(bool available) {
  if (!available) return;
  ActivateTenjin(false);
  SendPendingCommonEvents();
  if (GateReady()) SendPendingFirebaseEvents();
}

std::string AnalyticsProvider::TenjinKey() const {
  const AnalyticsSettings* s = _settings.Get();
  return s ? s->TenjinApiKey() : sdk::SdkConfig::Instance().String("name_attribution", "api_key");
}

// Until InitializeTenjin has run, neither a resume nor a returning connection starts the service.
// reInitialize skips the started and connection checks, but not that one.
void AnalyticsProvider::ActivateTenjin(bool reInitialize) {
  if (!_wasTenjinFirstInitialization) return;
  if (!reInitialize && (tenjinStarted_ || !InternetChecker::InternetAvailable())) return;
  auto& service = sdk::NameAttribution::ForKey(TenjinKey());
  ServiceProvider* provider = ServiceProvider::HasInstance() ? ServiceProvider::Instance() : nullptr;
  // Consent is passed on before Connect, so that the connection is made under the user's choice.
  // Where GDPR does not apply, neither call is made.
  if (provider && provider->GdprApplicable()) {
    if (provider->GdprTenjinConsentGranted())
      service.OptIn();
    else
      service.OptOut();
  }
  service.Connect();
  tenjinStarted_ = true;
}

// Opens the guard in ActivateTenjin. Offline, the start itself waits for a later resume or a
// returning connection.
void AnalyticsProvider::InitializeTenjin() {
  _wasTenjinFirstInitialization = true;
  ActivateTenjin(false);
}

// Bypasses the holding queues and the connection check; the event goes straight to the service
// object for the key.
void AnalyticsProvider::SendEventToTenjin(const std::string& eventName) {
  sdk::NameAttribution::ForKey(TenjinKey()).SendEvent(eventName);
}

// Covers the main service and the engine's analytics; name attribution has its own consent step in
// ActivateTenjin.
void AnalyticsProvider::OptOutAnalytics() {
  sdk::AnalyticsBackend::Instance().SetAnalyticsCollectionEnabled(false);
  sdk::AnalyticsBackend::Instance().SetCrashCollectionEnabled(false);
  DisableUnityAnaylyticsOnStartup();
}

void AnalyticsProvider::OptInAnalytics() {
  sdk::AnalyticsBackend::Instance().SetAnalyticsCollectionEnabled(true);
  sdk::AnalyticsBackend::Instance().SetCrashCollectionEnabled(true);
  auto& engineAnalytics = sdk::EngineAnalytics::Instance();
  engineAnalytics.SetEnabled(true);
  engineAnalytics.SetDeviceStatsEnabled(true);
  engineAnalytics.SetInitializeOnStartup(true);
  // This switch is inverted: true limits tracking, so opting in clears it.
  engineAnalytics.SetLimitUserTracking(false);
  engineAnalytics.SetPerformanceReporting(true);
  engineAnalytics.ResumeInitialization();
}

void AnalyticsProvider::DisableUnityAnaylyticsOnStartup() {
  auto& engineAnalytics = sdk::EngineAnalytics::Instance();
  engineAnalytics.SetEnabled(false);
  engineAnalytics.SetDeviceStatsEnabled(false);
  engineAnalytics.SetInitializeOnStartup(false);
  engineAnalytics.SetLimitUserTracking(true);
  engineAnalytics.SetPerformanceReporting(false);
}

void AnalyticsProvider::SetUserProperty(const std::string& key, const std::string& value) {
  sdk::AnalyticsBackend::Instance().SetUserProperty(key, value);
}

void AnalyticsProvider::LogPurchaseToAdjust(const PurchasedProduct& product) {
  auto it = AdjustIAPTokens.find(product.id);
  if (it == AdjustIAPTokens.end()) return;
  sdk::TokenAttribution::Instance().TrackEvent(sdk::TokenEvent{.token = it->second,
                                                               .revenue = product.localizedPrice,
                                                               .currency = product.isoCurrencyCode,
                                                               .transactionId = product.transactionID,
                                                               .purchaseToken = {}});
}

// The receipt is JSON inside JSON: its Payload member is a string that is parsed again to reach
// json and signature. An empty receipt is ignored, while one that is malformed or lacks a Payload
// throws to the caller before anything is sent.
void AnalyticsProvider::LogPurchaseToTenjin(const PurchasedProduct& product) {
  if (product.receipt.empty()) return;
  auto receipt = engine::JsonReader::Parse(product.receipt, "store receipt");
  if (!receipt || !receipt->is_object())
    throw std::runtime_error("LogPurchaseToTenjin: the receipt is not JSON");
  auto payloadIt = receipt->find("Payload");
  if (payloadIt == receipt->end() || !payloadIt->is_string())
    throw std::runtime_error("LogPurchaseToTenjin: the receipt has no Payload");
  auto payload = engine::JsonReader::Parse(payloadIt->get<std::string>(), "store receipt payload");
  if (!payload || !payload->is_object())
    throw std::runtime_error("LogPurchaseToTenjin: the Payload is not JSON");
  const std::string data = payload->value("json", std::string());
  const std::string signature = payload->value("signature", std::string());
  double unitPrice = 0;
  // A price text that cannot be parsed is sent as 0 rather than dropping the purchase; the reset
  // discards anything the parser left in unitPrice.
  if (!engine::NumberFormat::TryParsePrice(product.localizedPriceString, unitPrice)) unitPrice = 0;
  LogTenjinAndroidPurchase(product.id, product.isoCurrencyCode, 1, unitPrice, data, signature);
}

void AnalyticsProvider::LogTenjinAndroidPurchase(const std::string& productId,
                                                 const std::string& currencyCode, int quantity,
                                                 double unitPrice, const std::string& receipt,
                                                 const std::string& signature) {
  // The fields are positional: product, currency, quantity, price, transaction id, receipt,
  // signature. Here the signature is filled and the transaction id stays empty.
  sdk::NameAttribution::ForKey(TenjinKey())
      .Transaction({productId, currencyCode, quantity, unitPrice, "", receipt, signature});
}

void AnalyticsProvider::LogTenjinIOSPurchase(const std::string& productId, const std::string& currencyCode,
                                             int quantity, double unitPrice, const std::string& transactionId,
                                             const std::string& receipt) {
  // The reverse of the Android case: the transaction id is filled and the signature stays empty.
  sdk::NameAttribution::ForKey(TenjinKey())
      .Transaction({productId, currencyCode, quantity, unitPrice, transactionId, receipt, ""});
}

}  // namespace Tessel
