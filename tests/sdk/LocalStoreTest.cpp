// The local store on its own: the purchase sheet a player answers, answers on the main thread,
// and a ledger file that is kept whatever state it is found in.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "EngineTest.h"
#include "SdkTestSupport.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sdk/store/LocalStore.h"
#include "platform/sdk/store/StoreSheet.h"

namespace {

using namespace sdk;

// Records what the store answers, and on which thread.
class RecordingListener : public StoreListener {
 public:
  std::vector<std::string> calls;
  // Overwritten by each call, so it holds the thread of the latest answer, not of all of them.
  std::thread::id thread;
  // What ProcessPurchase returns. Complete finishes the payment at once; Pending leaves it open
  // until ConfirmPendingPurchase. Set it before the purchase is delivered.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

  void OnInitialized(StoreController&, StoreExtensionProvider&) override { Note("ready"); }
  void OnInitializeFailed(InitializationFailureReason r) override {
    Note(std::string("failed ") + ReasonName(r));
  }
  // The colon keeps this overload's text apart from the one above, so a test can tell which of the
  // two was called.
  void OnInitializeFailed(InitializationFailureReason, const std::string& m) override {
    Note("failed: " + m);
  }
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
    // The suffix needs both the flag and a non-empty receipt, so a product marked as owned without
    // receipt text would not match the expected line.
    Note("process " + p.id + (p.hasReceipt && !p.receipt.empty() ? " with receipt" : ""));
    return answer;
  }
  void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason r) override {
    Note("failed " + p.id + " " + ReasonName(r));
  }

 private:
  void Note(std::string call) {
    calls.push_back(std::move(call));
    thread = std::this_thread::get_id();
  }
};

class LocalStoreTest : public sdk_test::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    LocalStore::Instance().Reset();
    SdkConfig::Instance().Set(
        {{"store",
          {{"init_latency_seconds", 0.01},
           {"purchase_latency_seconds", 0.01},
           {"buyer", "player"},
           {"products", {{"p.one", {{"price", 1.99}, {"currency", "GBP"}, {"title", "One"}}}}}}}});
  }
  void TearDown() override {
    LocalStore::Instance().Reset();
    SdkTest::TearDown();
  }
  // The listener's calls must be empty on entry, or the wait ends before the store has answered.
  // That is why tests clear them before connecting again.
  void Connect() {
    LocalStore::Instance().Initialize({{"p.one", StoreProductType::NonConsumable}}, &listener);
    ASSERT_TRUE(PumpUntil([&] { return !listener.calls.empty(); }));
  }
  RecordingListener listener;
};

TEST_F(LocalStoreTest, AnswersReachTheListenerOnTheMainThreadWithLocalizedPrices) {
  Connect();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"ready"});
  EXPECT_EQ(listener.thread, std::this_thread::get_id());
  const auto product = LocalStore::Instance().WithID("p.one");
  ASSERT_TRUE(product);
  EXPECT_TRUE(product->availableToPurchase);
  EXPECT_FALSE(product->hasReceipt);
  // The pound sign in UTF-8. The literal is split because a hex escape takes in all hex digits
  // that follow: "\xA31" would be read as one escape and swallow the 1 of the price.
  EXPECT_EQ(product->localizedPriceString,
            "\xC2\xA3"
            "1.99");
  EXPECT_EQ(product->isoCurrencyCode, "GBP");
}

TEST_F(LocalStoreTest, AGamePendingAnswerKeepsThePaymentOpenUntilConfirmedAndDeliversItAgain) {
  listener.answer = PurchaseProcessingResult::Pending;
  SdkConfig::Instance().Override({{"store", {{"buyer", "approve"}}}});
  Connect();
  LocalStore::Instance().InitiatePurchase("p.one");
  // Two calls: "ready" from connecting, then the processed purchase.
  ASSERT_TRUE(PumpUntil([&] { return listener.calls.size() == 2; }));
  EXPECT_EQ(listener.calls.back(), "process p.one with receipt");
  EXPECT_TRUE(LocalStore::Instance().WithID("p.one")->hasReceipt) << "paid, so owned";

  // Next run: the open payment comes again after the connection.
  LocalStore::Instance().Reset();
  listener.calls.clear();
  Connect();
  // No purchase is started in this run, so the second call can only be the payment left open
  // before the reset.
  ASSERT_TRUE(PumpUntil([&] { return listener.calls.size() == 2; }));
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"ready", "process p.one with receipt"}));
  LocalStore::Instance().ConfirmPendingPurchase("p.one");

  LocalStore::Instance().Reset();
  listener.calls.clear();
  Connect();
  int pumps = 0;
  // The condition turns true on its 51st check. The result is ignored, as the wait just gives an
  // unwanted delivery the chance to show up.
  PumpUntil([&] { return ++pumps > 50; });  // time for a delivery that must not come
  EXPECT_EQ(listener.calls, std::vector<std::string>{"ready"}) << "confirmed: not delivered again";
}

TEST_F(LocalStoreTest, ABrokenLedgerIsKeptAsideAndTheStoreStartsEmpty) {
  std::filesystem::create_directories(dir_ / "store");
  // The text is valid JSON, so this covers a ledger whose entries are unusable rather than one
  // that fails to parse. The temporary stream closes at the end of the statement, so the file is
  // complete before Connect reads it.
  std::ofstream(dir_ / "store" / "ledger.json") << R"({"transactions": [{"transaction": 3}]})";
  Connect();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"ready"});
  EXPECT_TRUE(std::filesystem::exists(dir_ / "store" / "ledger.json.broken"));
  EXPECT_TRUE(engine::Log::Contains("Store ledger", engine::LogLevel::Error));
  EXPECT_FALSE(LocalStore::Instance().WithID("p.one")->hasReceipt);
}

// The sheet over a running engine: shown above everything while a purchase waits for the player.
class StoreSheetTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    temp_.emplace("pinpath-sheet");
    // Must come before the store is initialized below, so that its ledger lands in the temporary
    // folder.
    engine::DataFolder::Set(temp_->String());
    engine_->System<SdkSystem>();
    LocalStore::Instance().Reset();
    SdkConfig::Instance().Set(
        {{"store",
          {{"init_latency_seconds", 0},
           {"purchase_latency_seconds", 0},
           {"buyer", "player"},
           {"products", {{"p.one", {{"price", 4.99}, {"currency", "USD"}, {"title", "One"}}}}}}}});
    LocalStore::Instance().Initialize({{"p.one", StoreProductType::NonConsumable}}, &listener);
    // With both latencies at zero, two frames are enough for "ready" to arrive, and the test
    // counts on finding it as the first call.
    Step(2);
  }
  // The store and the engine go down while the folder still exists. The data folder is then
  // pointed elsewhere before the temporary one is released.
  void TearDown() override {
    LocalStore::Instance().Reset();
    EngineTest::TearDown();
    engine::DataFolder::Set("");
    temp_.reset();
  }
  // Optional so that SetUp and TearDown decide when the folder exists, instead of the fixture's
  // construction and destruction.
  std::optional<testing_support::TempFolder> temp_;
  RecordingListener listener;
};

TEST_F(StoreSheetTest, BuyAndCancelOnTheSheetAnswerThePurchase) {
  LocalStore::Instance().InitiatePurchase("p.one");
  Step(2);
  StoreSheet* sheet = StoreSheet::Ensure();
  ASSERT_TRUE(sheet->Showing());
  EXPECT_EQ(sheet->ProductText()->text, "One");
  EXPECT_EQ(sheet->PriceText()->text, "$4.99");
  EXPECT_EQ(listener.calls, std::vector<std::string>{"ready"}) << "nothing happens until the player answers";

  sheet->CancelButton()->onClick.Invoke();
  // The click alone is not checked: the frames give the store time to deliver the answer and the
  // sheet time to close.
  Step(2);
  EXPECT_FALSE(sheet->Showing());
  EXPECT_EQ(listener.calls.back(), "failed p.one UserCancelled");

  // A cancelled purchase leaves the product unowned, so the same one can be bought again. The
  // sheet pointer from the first purchase is reused.
  LocalStore::Instance().InitiatePurchase("p.one");
  Step(2);
  ASSERT_TRUE(sheet->Showing());
  sheet->BuyButton()->onClick.Invoke();
  Step(2);
  EXPECT_FALSE(sheet->Showing());
  EXPECT_EQ(listener.calls.back(), "process p.one with receipt");
}

}  // namespace
