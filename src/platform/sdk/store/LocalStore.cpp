/*
 * Plays a store over the SdkConfig settings and the ledger. InitiatePurchase refuses a request,
 * opens the sheet or schedules an answer; Answer turns that into a failure, a deferred entry or a
 * paid entry, Pay turns deferred into paid, and Deliver hands a paid one to the listener and
 * records its completion. Timed steps run on Worker and listener calls go through MainThreadQueue,
 * so the shared state sits behind mutex_, which is released before the listener is called. Delayed
 * purchase steps carry the generation they started in and stop once Reset has raised it. Purchases
 * are refused until the delayed half of Initialize has loaded the ledger.
 */
#include "platform/sdk/store/LocalStore.h"

#include <nlohmann/json.hpp>

#include <random>

#include "platform/device/NumberFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticResets.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"
#include "platform/storage/JsonText.h"

namespace sdk {
namespace {

constexpr const char* kService = "store";
using State = LedgerEntry::State;

// Returns JSON null when the product has no object under "products", which callers test with
// is_null or is_object. Callers may hold mutex_, so this must not take it.
nlohmann::json ProductConfig(const std::string& productId) {
  nlohmann::json products =
      SdkConfig::Instance().Section(kService).value("products", nlohmann::json::object());
  // The checks run in this order because operator[] with a key throws on an array or a number, and
  // on a missing key it would insert a null member.
  if (!products.is_object() || !products.contains(productId) || !products[productId].is_object())
    return nullptr;
  return products[productId];
}

double Seconds(const char* key, double fallback) {
  return SdkConfig::Instance().Number(kService, key, fallback);
}

// Both statics are shared by all callers and the generator is not thread-safe, so the local mutex
// covers the draw. It is separate from mutex_, so the function works with or without that lock
// held.
std::string NewTransactionId() {
  static std::mt19937_64 random{std::random_device{}()};
  static std::mutex m;
  std::lock_guard lock(m);
  // "LS." plus 16 hex digits plus the terminator takes 20 bytes, so 24 is enough; a draw of 255
  // gives LS.00000000000000ff.
  char text[24];
  std::snprintf(text, sizeof text, "LS.%016llx", static_cast<unsigned long long>(random()));
  return text;
}

// The layers are nested as text: the order is dumped to a string inside the payload, and the
// payload to a string inside the receipt. A reader has to parse three times to reach orderId.
std::string Receipt(const std::string& transactionId, const std::string& productId) {
  const nlohmann::json order = {{"orderId", transactionId}, {"productId", productId}};
  const nlohmann::json payload = {{"json", engine::JsonText::Dump(order)}, {"signature", ""}};
  return engine::JsonText::Dump({{"Store", "LocalStore"},
                                 {"TransactionID", transactionId},
                                 {"Payload", engine::JsonText::Dump(payload)}});
}

}  // namespace

// These spellings are also the values accepted by the "initialize" setting, because ParseReason
// compares against them; renaming one changes which settings are understood.
const char* ReasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  return "PurchasingUnavailable";
}

// Used for the call log, where an accepted purchase is logged with an empty "refused" text instead
// of a name.
const char* ReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

// Leaves `out` untouched when nothing matches, and Initialize relies on that to keep its preset
// reason. A new enumerator has to be added to this list as well as to ReasonName.
bool ParseReason(std::string_view name, InitializationFailureReason& out) {
  for (auto r : {InitializationFailureReason::PurchasingUnavailable,
                 InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown})
    if (name == ReasonName(r)) {
      out = r;
      return true;
    }
  return false;
}

// The reset hook is a function static, so it is registered once, after the store has been
// constructed.
LocalStore& LocalStore::Instance() {
  static LocalStore store;
  // A new run (or test) starts with no connection; answers of the old one are dropped.
  static const bool kResetRegistered = engine::StaticResets::Add("sdk:local_store", [] { store.Reset(); });
  (void)kResetRegistered;
  return store;
}

// Queued answers read listener_ when they run, not when they are posted, so a change here also
// redirects answers already waiting in the queue.
void LocalStore::SetListener(StoreListener* listener) {
  std::lock_guard lock(mutex_);
  listener_ = listener;
}

StoreListener* LocalStore::Listener() const {
  std::lock_guard lock(mutex_);
  return listener_;
}

// Returns null both for an outdated generation and for an unset listener; either way the caller
// has nobody to tell. The lock is gone on return, so the caller can call the listener freely.
StoreListener* LocalStore::ListenerOf(uint64_t generation) const {
  std::lock_guard lock(mutex_);
  return generation == generation_ ? listener_ : nullptr;
}

bool LocalStore::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// Works in two halves: the products and listener are stored at once, while the ledger and
// initialized_ follow on the worker after the latency. Until then WithID and All return nothing
// and purchases are refused. It takes the current generation and does not start a new one.
void LocalStore::Initialize(std::vector<StoreProductDefinition> products, StoreListener* listener) {
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    products_ = std::move(products);
    listener_ = listener;
    generation = generation_;
  }
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& p : products_) ids.push_back(p.id);
  CallLog::Append(kService, "Initialize", "", {{"products", ids}});
  Worker::Instance().RunAfter(Seconds("init_latency_seconds", 0.3), [this, generation] {
    const std::string outcome = SdkConfig::Instance().String(kService, "initialize", "ready");
    // This preset is what an unrecognised setting ends up with: "redy" is not "ready", ParseReason
    // rejects it, the error is logged and the listener gets PurchasingUnavailable.
    InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable;
    std::vector<std::string> redeliver, deferred;
    bool ready = outcome == "ready";
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
      // One configured product is enough to connect, even if its "available" is false. An empty
      // product list, or one with no configured id, fails with NoProductsAvailable.
      if (ready) {
        bool any = false;
        for (const auto& p : products_) any = any || !ProductConfig(p.id).is_null();
        if (!any) {
          ready = false;
          reason = InitializationFailureReason::NoProductsAvailable;
        }
      } else if (!ParseReason(outcome, reason)) {
        engine::Log::Error("Store: unknown \"initialize\" setting \"{}\"", outcome);
      }
      // The ledger is loaded before initialized_ is set under the same lock, so no caller can see
      // a connected store without its receipts. Only ids are collected here, since the work on
      // them happens after the lock is released and looks the entries up again.
      if (ready) {
        ledger_.Load();
        initialized_ = true;
        for (const auto& e : ledger_.Entries()) {
          if (e.state == State::Paid) redeliver.push_back(e.transactionId);
          if (e.state == State::Deferred) deferred.push_back(e.transactionId);
        }
      }
    }
    if (!ready) {
      const std::string message =
          SdkConfig::Instance().String(kService, "initialize_message", "The local store is switched off");
      CallLog::Append(kService, "OnInitializeFailed", ReasonName(reason), {{"message", message}});
      // One failure produces two listener calls in a row, first without the message and then with
      // it, so a listener that implements both must expect the pair.
      MainThreadQueue::Instance().Post([this, generation, reason, message] {
        StoreListener* l = ListenerOf(generation);
        if (!l) return;
        l->OnInitializeFailed(reason);
        l->OnInitializeFailed(reason, message);
      });
      return;
    }
    CallLog::Append(kService, "OnInitialized", "", {{"redelivered", redeliver.size()}});
    // The connection answer and the redeliveries share one task, so OnInitialized comes before any
    // ProcessPurchase for the transactions collected above.
    MainThreadQueue::Instance().Post([this, generation, redeliver] {
      if (StoreListener* l = ListenerOf(generation)) l->OnInitialized(*this, *this);
      // Paid transactions the game never completed come again, after the connection, as stores do.
      for (const auto& t : redeliver) Deliver(t, generation);
    });
    // The wait starts afresh at each connection: with the default of 3 seconds, a payment deferred
    // in an earlier run is approved 3 seconds after this step, however long ago it was requested.
    for (const auto& t : deferred)
      Worker::Instance().RunAfter(Seconds("approve_after_seconds", 3),
                                  [this, t, generation] { Pay(t, generation); });
  });
}

// The caller must hold mutex_ and use the pointer only while holding it, because it points into
// products_, which Initialize and Reset replace or clear.
const StoreProductDefinition* LocalStore::DefinitionLocked(const std::string& productId) const {
  for (const auto& p : products_)
    if (p.id == productId) return &p;
  return nullptr;
}

// The caller must hold mutex_. The product is built anew on each call from its definition, the
// settings and the ledger. With no settings for the id, the price, title and availability keep the
// StoreProduct defaults.
StoreProduct LocalStore::ProductLocked(const StoreProductDefinition& def) const {
  StoreProduct product{.id = def.id, .type = def.type};
  const nlohmann::json config = ProductConfig(def.id);
  if (!config.is_null()) {
    product.availableToPurchase = config.value("available", true);
    product.localizedTitle = config.value("title", def.id);
    const double price = config.value("price", 0.0);
    product.localizedPrice = price;
    // The currency has to be read before the price text, because the fallback text is formatted
    // with it; a "price_string" setting replaces that text entirely.
    product.isoCurrencyCode = config.value("currency", "USD");
    product.localizedPriceString =
        config.value("price_string", engine::NumberFormat::CurrencyText(price, product.isoCurrencyCode));
  }
  // A consumable's receipt lasts only until it is completed; an owned one-time product keeps it.
  std::optional<LedgerEntry> paid = ledger_.Latest(def.id, State::Paid);
  if (!paid && def.type != StoreProductType::Consumable) paid = ledger_.Latest(def.id, State::Completed);
  if (paid) {
    product.hasReceipt = true;
    product.transactionID = paid->transactionId;
    product.receipt = Receipt(paid->transactionId, def.id);
  }
  return product;
}

// Empty before the connection and for an id not passed to Initialize. A known product that is not
// for sale is still returned, with availableToPurchase telling the difference.
std::optional<StoreProduct> LocalStore::WithID(const std::string& productId) const {
  std::lock_guard lock(mutex_);
  if (!initialized_) return std::nullopt;
  const StoreProductDefinition* def = DefinitionLocked(productId);
  if (!def) return std::nullopt;
  return ProductLocked(*def);
}

// Follows the order given to Initialize. One lock covers the whole list, so the products reflect
// the same ledger state.
std::vector<StoreProduct> LocalStore::All() const {
  std::lock_guard lock(mutex_);
  std::vector<StoreProduct> out;
  if (!initialized_) return out;
  for (const auto& p : products_) out.push_back(ProductLocked(p));
  return out;
}

// Looks at the product's own "buyer" first, then the section's, then falls back on the engine: a
// windowed engine gets the sheet, while a headless one or no engine at all gets "approve", so a
// run without a window does not wait for a click. Called with mutex_ held.
std::string LocalStore::Buyer(const std::string& productId) const {
  const nlohmann::json config = ProductConfig(productId);
  if (config.is_object() && config.contains("buyer") && config["buyer"].is_string()) return config["buyer"];
  std::string buyer = SdkConfig::Instance().String(kService, "buyer");
  if (buyer.empty()) {
    auto* e = engine::Engine::TryCurrent();
    buyer = e && !e->Options().headless ? "player" : "approve";
  }
  return buyer;
}

// Checks and reservation happen under one lock, so two simultaneous requests cannot both be
// accepted. The first matching refusal wins, which makes the order of the checks part of the
// behaviour.
void LocalStore::InitiatePurchase(const std::string& productId) {
  std::optional<PurchaseFailureReason> refusal;
  std::string buyer;
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    generation = generation_;
    const StoreProductDefinition* def = DefinitionLocked(productId);
    if (!initialized_) {
      refusal = PurchaseFailureReason::PurchasingUnavailable;
    } else if (!def || !ProductLocked(*def).availableToPurchase) {
      refusal = PurchaseFailureReason::ProductUnavailable;
    } else if (inFlight_ || ledger_.Latest(productId, State::Deferred)) {
      // inFlight_ is a single slot for the whole store, while a deferred payment blocks only its
      // own product. With product A in flight, a request for B is refused here; with A deferred, B
      // can be bought.
      refusal = PurchaseFailureReason::ExistingPurchasePending;
    } else if (def->type != StoreProductType::Consumable &&
               (ledger_.Latest(productId, State::Completed) || ledger_.Latest(productId, State::Paid))) {
      refusal = PurchaseFailureReason::DuplicateTransaction;  // owned: never charged twice
    } else {
      buyer = Buyer(productId);
      inFlight_ = productId;
      if (buyer == "player") {
        // Title and price are copied into the sheet now, so what the player sees stays fixed while
        // it is open.
        const StoreProduct p = ProductLocked(*def);
        sheet_ = Sheet{productId, p.localizedTitle, p.localizedPriceString};
      }
    }
  }
  CallLog::Append(kService, "InitiatePurchase", productId,
                  {{"buyer", buyer}, {"refused", refusal ? ReasonName(*refusal) : ""}});
  // Fail locks mutex_ itself, so it can only be called after the block above has released it.
  if (refusal) {
    Fail(productId, *refusal, generation);
    return;
  }
  if (buyer == "player") return;  // the sheet answers
  // The lambda copies its strings because it runs after this call has returned and the references
  // are gone.
  Worker::Instance().RunAfter(Seconds("purchase_latency_seconds", 0.5),
                              [this, productId, buyer, generation] { Answer(productId, buyer, generation); });
}

std::optional<LocalStore::Sheet> LocalStore::CurrentSheet() const {
  std::lock_guard lock(mutex_);
  return sheet_;
}

// Swapping the sheet out under the lock lets just one press win: a second click on either button
// finds no sheet and returns without an answer.
std::optional<LocalStore::Sheet> LocalStore::TakeSheet(uint64_t& generation) {
  std::lock_guard lock(mutex_);
  std::optional<Sheet> sheet;
  sheet.swap(sheet_);
  generation = generation_;
  return sheet;
}

// Pays through the same path as the "approve" buyer after the purchase latency. inFlight_ stays
// set meanwhile, although the sheet is already closed.
void LocalStore::SheetBuy() {
  uint64_t generation = 0;
  const auto sheet = TakeSheet(generation);
  if (!sheet) return;
  CallLog::Append(kService, "SheetBuy", sheet->productId);
  Worker::Instance().RunAfter(
      Seconds("purchase_latency_seconds", 0.5),
      [this, id = sheet->productId, generation] { Answer(id, "approve", generation); });
}

// Answers straight away on the calling thread, without the latency a payment has.
void LocalStore::SheetCancel() {
  uint64_t generation = 0;
  const auto sheet = TakeSheet(generation);
  if (!sheet) return;
  CallLog::Append(kService, "SheetCancel", sheet->productId);
  Answer(sheet->productId, "cancel", generation);
}

// Failures leave no ledger entry; just "approve" and "pending" create a transaction. "player" is
// not an answer and does not get here, since InitiatePurchase returns early for it.
void LocalStore::Answer(const std::string& productId, const std::string& buyer, uint64_t generation) {
  if (buyer == "cancel") return Fail(productId, PurchaseFailureReason::UserCancelled, generation);
  if (buyer == "decline") return Fail(productId, PurchaseFailureReason::PaymentDeclined, generation);
  if (buyer == "duplicate") return Fail(productId, PurchaseFailureReason::DuplicateTransaction, generation);
  if (buyer != "approve" && buyer != "pending") {
    engine::Log::Error("Store: unknown \"buyer\" setting \"{}\"", buyer);
    return Fail(productId, PurchaseFailureReason::Unknown, generation);
  }
  const std::string transactionId = NewTransactionId();
  const bool deferred = buyer == "pending";
  {
    std::lock_guard lock(mutex_);
    // Must come before Put: Reset empties the in-memory ledger and Put writes the whole file from
    // memory, so a late answer from an earlier run would replace the file with its single entry.
    if (generation != generation_) return;
    // A deferred payment charges nothing yet: no receipt, nothing to grant. A paid one is on
    // disk before the game hears of it.
    if (!ledger_.Put({transactionId, productId, deferred ? State::Deferred : State::Paid, ""})) {
      inFlight_.reset();
      return;
    }
    // A deferred purchase frees the slot now, as its ledger entry takes over blocking that
    // product. A paid one keeps the slot until Deliver, so nothing else can be bought between
    // payment and delivery.
    if (deferred) inFlight_.reset();
  }
  if (deferred) {
    CallLog::Append(kService, "Deferred", productId, {{"transaction", transactionId}});
    Worker::Instance().RunAfter(Seconds("approve_after_seconds", 3),
                                [this, transactionId, generation] { Pay(transactionId, generation); });
    return;
  }
  CallLog::Append(kService, "Paid", productId, {{"transaction", transactionId}});
  MainThreadQueue::Instance().Post([this, transactionId, generation] { Deliver(transactionId, generation); });
}

// Second half of a deferred purchase, scheduled by Answer or, for payments left from an earlier
// run, by Initialize. It leaves inFlight_ alone because the deferral already released it.
void LocalStore::Pay(const std::string& transactionId, uint64_t generation) {
  std::string productId;
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    auto entry = ledger_.Find(transactionId);
    // Makes a repeated call harmless: once the entry is paid or completed, a further timer for it
    // does nothing. Find returned a copy, so the change below takes effect through Put.
    if (!entry || entry->state != State::Deferred) return;
    entry->state = State::Paid;
    productId = entry->productId;
    // The payment is on disk before the game hears of it.
    if (!ledger_.Put(*entry)) return;
  }
  CallLog::Append(kService, "Paid", productId, {{"transaction", transactionId}});
  MainThreadQueue::Instance().Post([this, transactionId, generation] { Deliver(transactionId, generation); });
}

// Runs on the main thread, for new payments and for redeliveries. It takes an id and looks the
// entry up again, because the ledger may have changed since the task was queued.
void LocalStore::Deliver(const std::string& transactionId, uint64_t generation) {
  StoreListener* listener = nullptr;
  StoreProduct product;
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    auto entry = ledger_.Find(transactionId);
    if (!entry || entry->state != State::Paid) return;
    // Freed before the listener is called, so the game can start its next purchase from inside
    // ProcessPurchase.
    if (inFlight_ == entry->productId) inFlight_.reset();
    const StoreProductDefinition* def = DefinitionLocked(entry->productId);
    if (!def || !initialized_) return;
    product = ProductLocked(*def);
    // ProductLocked fills in the newest paid transaction, which need not be this one. If a
    // consumable has T1 and T2 both paid, delivering T1 would otherwise carry the receipt of T2.
    product.hasReceipt = true;
    product.transactionID = transactionId;
    product.receipt = Receipt(transactionId, entry->productId);
    listener = listener_;
  }
  if (!listener) return;  // stays paid: delivered again at the next connection
  // Called without the lock, since the listener may call back into WithID, InitiatePurchase or
  // ConfirmPendingPurchase, and mutex_ is not recursive.
  const PurchaseProcessingResult result = listener->ProcessPurchase(product);
  CallLog::Append(kService, "ProcessPurchase", product.id,
                  {{"transaction", transactionId},
                   {"result", result == PurchaseProcessingResult::Complete ? "Complete" : "Pending"}});
  // A Pending answer leaves the entry paid, so it is delivered again at the next connection unless
  // ConfirmPendingPurchase completes it first.
  if (result != PurchaseProcessingResult::Complete) return;
  // If the process ends here, the game has granted the purchase but the file still says paid. The
  // same transactionID then reaches ProcessPurchase again, so the listener has to recognise
  // repeats.
  if (beforeCompleteWrite) beforeCompleteWrite(transactionId);
  std::lock_guard lock(mutex_);
  // Checked again because the lock was released during ProcessPurchase and Reset may have run; the
  // entry is fetched again for the same reason.
  if (generation != generation_) return;
  if (auto entry = ledger_.Find(transactionId)) {
    entry->state = State::Completed;
    ledger_.Put(*entry);
  }
}

// Completes one transaction per call, the newest paid one of the product. With none paid it is
// logged as not found and changes nothing.
void LocalStore::ConfirmPendingPurchase(const std::string& productId) {
  std::lock_guard lock(mutex_);
  auto entry = ledger_.Latest(productId, State::Paid);
  CallLog::Append(kService, "ConfirmPendingPurchase", productId, {{"found", entry.has_value()}});
  if (!entry) return;
  entry->state = State::Completed;
  ledger_.Put(*entry);
}

// Takes mutex_, so callers must not hold it. The request is closed now and the listener told later
// on the main thread, which is why the generation is checked both here and in the queued task.
void LocalStore::Fail(const std::string& productId, PurchaseFailureReason reason, uint64_t generation) {
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    if (inFlight_ == productId) inFlight_.reset();
  }
  CallLog::Append(kService, "OnPurchaseFailed", productId, {{"reason", ReasonName(reason)}});
  MainThreadQueue::Instance().Post([this, productId, reason, generation] {
    StoreProduct product;
    StoreListener* listener = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
      const StoreProductDefinition* def = DefinitionLocked(productId);
      // The product is described as it stands when the answer is delivered. An id that was never
      // defined still gets an answer, with a product carrying just that id.
      product = def ? ProductLocked(*def) : StoreProduct{.id = productId};
      listener = listener_;
    }
    if (listener) listener->OnPurchaseFailed(product, reason);
  });
}

// Grants nothing by itself and does not call ProcessPurchase: after `done(true)` the game reads
// the receipts through WithID or All. If Reset runs during the wait, `done` is not called.
void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    generation = generation_;
  }
  CallLog::Append(kService, "RestoreTransactions", "");
  Worker::Instance().RunAfter(
      Seconds("restore_latency_seconds", 0.5), [this, done = std::move(done), generation] {
        bool ok;
        {
          std::lock_guard lock(mutex_);
          if (generation != generation_) return;
          // The record on disk is the truth: re-read it, as a store asks its servers.
          if (initialized_) ledger_.Load();
          // Fails when the store is not connected, whatever the setting says. A missing ledger
          // file still counts as success, with nothing owned.
          ok = initialized_ && SdkConfig::Instance().Bool(kService, "restore_succeeds", true);
        }
        CallLog::Append(kService, "RestoreFinished", "", {{"success", ok}});
        MainThreadQueue::Instance().Post([done, ok] {
          if (done) done(ok);
        });
      });
}

void LocalStore::Reset() {
  std::lock_guard lock(mutex_);
  // Raised under the same lock that clears the state, so a step holding the old number, say 0 when
  // this becomes 1, cannot act on the new run's data.
  ++generation_;
  products_.clear();
  listener_ = nullptr;
  initialized_ = false;
  inFlight_.reset();
  sheet_.reset();
  // Empties the memory copy without writing, so the next connection reads the transactions back
  // from disk.
  ledger_.Clear();
  beforeCompleteWrite = nullptr;
}

}  // namespace sdk
