// Purchases from the request to the grant over the local store: every outcome the store can give,
// the game's own pending answer, restarts, restore, and a process killed mid-purchase.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PurchasesFixture.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/EventSystemServiceStatic.h"
#include "platform/engine/Log.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/Worker.h"

namespace purchases_test {

// ---- The purchase state machine

struct BuyCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  std::string product;
  nlohmann::json store;    // settings over the fixture's
  bool answeredAtOnce;     // the request has its answer within the first frames
  bool success;            // the answer
  bool paid;               // the store charged: exactly one grant, owned, completed
  const char* failureLog;  // logged by the provider, or empty
};

// Gives each case a fresh fixture with its own data folder, so no ledger or ownership key carries
// over from one outcome to the next.
class BuyOutcomeTest : public PurchasesTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyOutcomeTest, GrantsExactlyWhatWasPaidForAcrossRestarts) {
  const BuyCase& c = GetParam();
  // The settings go in before the run starts, because the store connects during start-up and the
  // InitializeFailed case has to fail there.
  Store(c.store);
  StartRun();
  std::vector<bool> answers;
  int grants = 0;
  iap->BuyProductID(c.product, [&](bool ok) {
    answers.push_back(ok);
    if (ok) ++grants;  // the screen's grant of the request
  });
  Frames(3);
  if (!c.answeredAtOnce) {
    EXPECT_TRUE(answers.empty()) << "a deferred payment answers only once approved ";
    EXPECT_EQ(Ledger(c.product), std::vector<std::string>{"deferred"});
    EXPECT_FALSE(Owned(c.product)) << "nothing is granted before the payment";
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  }
  ASSERT_EQ(answers, std::vector<bool>{c.success});
  // An empty text means there is nothing to look for. The pointer is dereferenced, so a case must
  // give "" and not null.
  if (*c.failureLog) EXPECT_TRUE(Logged(c.failureLog)) << c.failureLog;

  // Two more runs: a finished purchase is never delivered or granted again.
  for (int run = 0; run < 2; ++run) {
    Restart();
    Frames(3);
  }
  // A grant may come through the request's answer or through the hook, depending on who asked for
  // it. Only the sum shows that a purchase was granted once: an answer of true followed by a later
  // delivery would give 2.
  grants += unrequestedGrants[c.product];
  EXPECT_EQ(grants, c.paid ? 1 : 0);
  EXPECT_EQ(Owned(c.product), c.paid);
  // A purchase keeps a single entry whose state moves on: PendingThenApproved reads "deferred"
  // above and "completed" here. A request that was not paid leaves no entry.
  EXPECT_EQ(Ledger(c.product), c.paid ? std::vector<std::string>{"completed"} : std::vector<std::string>{});
  EXPECT_FALSE(purchases->RetryRunning());
}

// PendingThenApproved is the one case that takes the deferred branch, and it still ends with a
// single paid grant. The cases with a failure text expect an answer of false and an empty ledger.
INSTANTIATE_TEST_SUITE_P(
    Store, BuyOutcomeTest,
    ::testing::Values(
        BuyCase{"Approve", kBundle2, {}, true, true, true, ""},
        // The purchase controller claims it too, so it is completed, not left pending.
        BuyCase{"ApproveUnlockAllLevels", kUnlockAll, {}, true, true, true, ""},
        BuyCase{"UserCancels", kBundle2, {{"buyer", "cancel"}}, true, false, false, "UserCancelled"},
        BuyCase{"PaymentDeclined", kBundle2, {{"buyer", "decline"}}, true, false, false, "PaymentDeclined"},
        BuyCase{"PendingThenApproved", kBundle3, {{"buyer", "pending"}}, false, true, true, ""},
        BuyCase{"DuplicateTransaction",
                kBundle2,
                {{"buyer", "duplicate"}},
                true,
                false,
                false,
                "DuplicateTransaction"},
        BuyCase{"ProductNotOffered",
                kBundle2,
                {{"products", {{kBundle2, {{"available", false}}}}}},
                true,
                false,
                false,
                "cannot be bought now"},
        // Without a store the request fails at once instead of leaving a notice up.
        BuyCase{"InitializeFailed",
                kBundle2,
                {{"initialize", "AppNotKnown"}},
                true,
                false,
                false,
                "IAP: OnInitializeFailed, reason: AppNotKnown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchasesTest, AnOwnedProductIsNotChargedTwice) {
  StartRun();
  int answers = 0;
  iap->BuyProductID(kBundle2, [&](bool) { ++answers; });
  Frames(3);
  Restart();
  // Starts as true, so a request that got no answer would fail the check below just as a second
  // sale would.
  bool second = true;
  iap->BuyProductID(kBundle2, [&](bool ok) { second = ok; });
  Frames(3);
  EXPECT_FALSE(second);
  EXPECT_EQ(Ledger(kBundle2), std::vector<std::string>{"completed"});
  EXPECT_TRUE(Logged("DuplicateTransaction"));
}

TEST_F(PurchasesTest, ConnectionFailureLogsBothFormsAndLeavesPricesUnavailable) {
  // The first setting supplies the reason named in one log line, the second the free text that
  // ends the other.
  Store({{"initialize", "PurchasingUnavailable"}, {"initialize_message", "billing is off"}});
  StartRun();
  EXPECT_TRUE(engine::Log::Contains("IAP: OnInitializeFailed, reason: PurchasingUnavailable",
                                    engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::Contains("OnInitializeFailed InitializationFailureReason:billing is off",
                                    engine::LogLevel::Error));
  EXPECT_FALSE(purchases->InitializationFinished());
  // Callers have to treat -1 and the empty text as "no price", since nothing is thrown when the
  // store is not connected.
  EXPECT_EQ(purchases->GetPrice(kBundle2), -1);
  EXPECT_EQ(purchases->GetPriceDisplay(kBundle2), "");
  // The controller's texts fall back in different ways: a fixed price for no-ads, "N/A" for the
  // bundle and an empty text for its price before the sale.
  EXPECT_EQ(iap->GetNoAdsPrice(), "$4.99");
  EXPECT_EQ(iap->GetBundlePrice(), "N/A");
  EXPECT_EQ(iap->GetBundleBeforeSalePrice(), "");
}

TEST_F(PurchasesTest, PricesComeFromTheStoreAndBeforeSalePricesUseTheProductsCurrency) {
  StartRun();
  EXPECT_TRUE(iap->inited);
  EXPECT_EQ(iap->GetNoAdsPrice(), "$4.99");
  EXPECT_EQ(iap->GetBundlePrice(), "$9.99");
  EXPECT_EQ(purchases->GetISOCurrencyCode(kUnlockAll), "EUR");
  // The old price is the current one divided by what the sale leaves: 3.00 / (1 - 0.40) = 5.00,
  // written with a decimal comma for the euro.
  EXPECT_EQ(iap->GetBeforeSalePrice(kUnlockAll, 40), "5,00\xC2\xA0\xE2\x82\xAC")
      << "3.00 EUR before a 40% sale";
  // 9.99 / 0.60 = 16.65, so the bundle is also priced as 40% off.
  EXPECT_EQ(iap->GetBundleBeforeSalePrice(), "$16.65");

  Restart();
  // A currency code that cannot be resolved gives an empty text and a logged error, so the screen
  // can leave the old price out.
  Store({{"products", {{kBundle2, {{"price", 1.0}, {"currency", "XQZ"}}}}}});
  EXPECT_EQ(iap->GetBeforeSalePrice(kBundle2, 40), "");
  EXPECT_TRUE(engine::Log::Contains("Error when get bund old price", engine::LogLevel::Error));
}

TEST_F(PurchasesTest, AClaimedPurchaseIsReportedOnceWithItsPriceInMinorUnits) {
  // The event token is set before the run, so the one attribution line for the purchase can be
  // told from the others by its name.
  sdk::SdkConfig::Instance().Override({{"token_attribution", {{"purchase_event_token", "pur123"}}}});
  StartRun();
  iap->BuyBundle([](bool) {});
  Frames(3);
  std::vector<nlohmann::json> business;
  for (const auto& line : sdk::CallLog::Read("design_events"))
    if (line["call"] == "Business") business.push_back(line);
  ASSERT_EQ(business.size(), 1u);
  EXPECT_EQ(business[0]["name"], kBundle1);
  EXPECT_EQ(business[0]["parameters"]["amount"], 999) << "9.99 USD";
  EXPECT_EQ(business[0]["parameters"]["currency"], "USD");
  EXPECT_EQ(business[0]["parameters"]["item_type"], "IAP");
  int tokens = 0;
  // The comparison adds 1 for a matching line and 0 otherwise.
  for (const auto& line : sdk::CallLog::Read("token_attribution")) tokens += line["name"] == "pur123";
  EXPECT_EQ(tokens, 1);
}

TEST_F(PurchasesTest, AReportThatFailsDoesNotUndoAPaidPurchase) {
  StartRun();
  // Brings in the reporting side, so that the receipt below, which cannot be parsed, makes the
  // report fail.
  root_->AddComponent<Tessel::AnalyticsProvider>();
  sdk::StoreProduct product{.id = kBundle2, .hasReceipt = true, .receipt = "not a receipt"};
  product.transactionID = "T-1";
  // The product is handed over directly, without the store. Complete is the answer that matters:
  // Pending would leave a paid purchase to be offered again because of a mere reporting error.
  EXPECT_EQ(purchases->ProcessPurchase(product), sdk::PurchaseProcessingResult::Complete);
  EXPECT_TRUE(Owned(kBundle2));
  EXPECT_TRUE(engine::Log::Contains("IAP: purchase report failed", engine::LogLevel::Error));
}

// ---- The game's own pending answer

TEST_F(PurchasesTest, UnclaimedPurchaseStaysPendingAndIsOfferedEveryFiveSecondsUntilClaimed) {
  // Without the purchase controller no handler claims the product, so the provider answers pending
  // and the ledger stays at "paid".
  StartRun(/*withController=*/false);
  purchases->Buy(kUnlockAll);
  Frames(3);
  EXPECT_FALSE(Owned(kUnlockAll)) << "no handler claimed it";
  EXPECT_EQ(Ledger(kUnlockAll), std::vector<std::string>{"paid"});
  ASSERT_TRUE(purchases->RetryRunning());

  int offers = 0;
  bool claim = false;
  // Returning false leaves the purchase pending but still counts as an offer, so the handler sees
  // both the refused and the accepted one.
  purchases->AddPurchaseFinish([&](const std::string& id) {
    ++offers;
    return id == kUnlockAll && claim;
  });
  // Offers fall due about 5 and 10 s after the purchase. 4 s brings none, 2 s more pass the first,
  // which is refused, and a further 5 s pass the second, which is claimed. The last 6 s show that
  // the retry has stopped.
  Frames(40, 0.1f);  // 4 s of game time
  EXPECT_EQ(offers, 0);
  Frames(20, 0.1f);
  EXPECT_EQ(offers, 1);
  claim = true;
  Frames(50, 0.1f);
  EXPECT_EQ(offers, 2);
  EXPECT_TRUE(Owned(kUnlockAll));
  EXPECT_EQ(Ledger(kUnlockAll), std::vector<std::string>{"completed"}) << "confirmed to the store";
  EXPECT_FALSE(purchases->RetryRunning());
  Frames(60, 0.1f);
  EXPECT_EQ(offers, 2);
}

TEST_F(PurchasesTest, PaidPurchaseLeftPendingIsDeliveredAndGrantedOnceAtTheNextStart) {
  StartRun(/*withController=*/false);
  purchases->Buy(kBundle3);
  Frames(3);
  ASSERT_EQ(Ledger(kBundle3), std::vector<std::string>{"paid"});
  // This run has the controller, which claims what the first run could not. As no request is open,
  // the grant goes through the hook.
  Restart();
  EXPECT_EQ(unrequestedGrants[kBundle3], 1) << "granted though no screen asked for it this run";
  EXPECT_TRUE(Owned(kBundle3));
  EXPECT_EQ(Ledger(kBundle3), std::vector<std::string>{"completed"});
  EXPECT_EQ(SaveController::boughtPackId, std::vector<std::string>{kBundle3});
  Restart();
  EXPECT_EQ(unrequestedGrants[kBundle3], 1);
}

TEST_F(PurchasesTest, AFinishedPurchaseForAnotherProductDoesNotAnswerTheRequestInProgress) {
  // The buyer is set for each product: bundle 3's payment is deferred and approves itself later,
  // while bundle 2's sheet stays open until the test answers it.
  Store({{"products",
          {{kBundle3, {{"price", 11.99}, {"currency", "USD"}, {"buyer", "pending"}}},
           {kBundle2, {{"price", 5.99}, {"currency", "USD"}, {"buyer", "player"}}}}}});
  StartRun();
  iap->BuyProductID(kBundle3, [](bool) {});
  Frames(2);
  std::vector<bool> second;
  iap->BuyProductID(kBundle2, [&](bool ok) { second.push_back(ok); });
  ASSERT_TRUE(sdk::LocalStore::Instance().CurrentSheet().has_value()) << "bundle 2 waits for the player";
  // Bundle 3's deferred payment is approved meanwhile: it is granted, and not taken for bundle 2.
  ASSERT_TRUE(FramesUntil([&] { return unrequestedGrants[kBundle3] == 1; }));
  EXPECT_TRUE(second.empty());
  sdk::LocalStore::Instance().SheetBuy();
  Frames(3);
  EXPECT_EQ(second, std::vector<bool>{true});
  // Bundle 2 was answered through its own request, so the hook for unrequested grants must stay
  // unused.
  EXPECT_EQ(unrequestedGrants[kBundle2], 0);
}

TEST_F(PurchasesTest, AfterAReinstallReactivationComesBeforeTheOwnershipKeyIsWritten) {
  StartRun();
  iap->BuyNoAds([](bool) {});
  Frames(3);
  // Restart() is not used because the listener has to be added between creating the provider and
  // connecting the store. The deletion is saved before the profile is reopened, or the old keys
  // would be read back from disk.
  engine::Destroy(root_);
  Frames(1);
  sdk::LocalStore::Instance().Reset();
  engine::Prefs::DeleteAll();  // reinstalled: the store's record is all that is left
  engine::Prefs::Save();
  ReopenProfile();
  std::vector<std::pair<std::string, bool>> seen;
  StartRun(true, [&] {
    purchases->PurchaseReactivated.Add(
        [&](const std::string& id) { seen.emplace_back(id, purchases->HasProduct(id)); });
  });
  // The false records that HasProduct did not yet hold when the event fired, so a listener can
  // still tell a reactivated product from one already owned.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{kRemoveAds, false}}));
  EXPECT_TRUE(Owned(kRemoveAds));
}

// ---- Restore

struct RestoreCase {
  const char* name;
  std::vector<std::string> ownedBefore;  // bought in an earlier run, before the profile was lost
  bool storeConnects;
  bool result;
};

// Each case buys in a first run, loses the profile, and restores in a second run over the store's
// remaining record.
class RestoreTest : public PurchasesTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, RebuildsOwnershipInANewProfileWithoutGrantingCoins) {
  const RestoreCase& c = GetParam();
  StartRun();
  for (const std::string& id : c.ownedBefore) {
    iap->BuyProductID(id, [](bool) {});
    Frames(3);
  }
  // The profile is lost; the store's record stays.
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
  // The profile lives in the preferences and in a save file, so both have to go for it to count as
  // lost.
  std::filesystem::remove(SaveController::SavePath());
  // The failing settings are applied only now, since the purchases above needed a working store.
  if (!c.storeConnects) Store({{"initialize", "AppNotKnown"}});
  Restart();
  // Drops what the start-up may have counted, so the final check covers the restore alone. That
  // check uses empty(), as reading the map with [] would insert a key.
  unrequestedGrants.clear();

  std::vector<bool> answers;
  iap->RestorePurchases([&](bool ok) { answers.push_back(ok); });
  Frames(3);
  ASSERT_FALSE(answers.empty()) << "a restore always gets an answer";
  // More than one answer is allowed, and the last one decides.
  EXPECT_EQ(answers.back(), c.result);
  // True only for WithOwnedProducts: the second case owned nothing and the third has no store to
  // ask. It stands for the bundle flag as well, because the first case bought both products.
  const bool hadNoAds = !c.ownedBefore.empty() && c.storeConnects;
  for (const std::string& id : c.ownedBefore) EXPECT_EQ(Owned(id), c.storeConnects) << id;
  EXPECT_EQ(NoAdsController::IsNoAds(), hadNoAds);
  EXPECT_EQ(engine::Prefs::GetInt(SaveController::BOUGHT_BUNDLE_KEY, 0), hadNoAds ? 1 : 0);
  EXPECT_EQ(engine::Prefs::GetInt(SaveController::COIN_KEY, 0), 0) << "a restore pays no coins";
  EXPECT_TRUE(unrequestedGrants.empty()) << "nothing is bought by a restore";
}

// A restore that finds nothing still succeeds. Only a missing connection makes it answer false.
INSTANTIATE_TEST_SUITE_P(
    Store, RestoreTest,
    ::testing::Values(RestoreCase{"WithOwnedProducts", {kRemoveAds, kBundle1}, true, true},
                      RestoreCase{"WithoutOwnedProducts", {}, true, true},
                      RestoreCase{"StoreNotConnected", {kBundle1}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A kill between payment and grant

enum class KillPoint { AfterPayment, AfterGrantBeforeCompletion };

// The parameter picks which side of the grant the process dies on: with the payment recorded and
// nothing granted, or with the grant saved and the purchase not yet completed in the ledger.
class KillTest : public PurchasesTest, public ::testing::WithParamInterface<KillPoint> {};

// A forked child buys over the shared data folder and is killed, then the parent carries on as the
// next run. A real process is used so that no destructor or shutdown code can tidy up what the
// kill leaves behind.
TEST_P(KillTest, PurchaseIsGrantedExactlyOnceWhenTheBuyerIsKilled) {
  // The screen's grant of bundle 2, flushed by its own setter as the real one is.
  auto grant = [](const std::string&) { SaveController::AddSkipAdTicket(30); };
  // The services' thread must be parked, not starting up or allocating, when the process forks:
  // the child gets no copy of it, so a lock it held then would never be released there.
  sdk::Worker& worker = sdk::Worker::Instance();
  worker.RunAfter(0.001, [] {});
  worker.WaitIdle(1);
  // Carries one byte from child to parent, to say that the kill point has been reached.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The buyer: one run that stops at the kill point and waits to be killed.
    ::close(pipeFds[0]);
    auto stop = [&] {
      const char byte = 'k';
      (void)!::write(pipeFds[1], &byte, 1);
      // pause returns after a handled signal, so the loop keeps the child at this point until the
      // kill comes.
      for (;;) ::pause();
    };
    StartRun();
    // The hook runs just before the completion is written, when the grant has been made and the
    // ledger still says "paid".
    if (GetParam() == KillPoint::AfterGrantBeforeCompletion)
      sdk::LocalStore::Instance().beforeCompleteWrite = [&](const std::string&) { stop(); };
    iap->BuyProductID(kBundle2, [&](bool ok) {
      if (ok) grant(kBundle2);
    });
    // Headless, the payment is recorded inline; the grant waits for the next frame.
    if (GetParam() == KillPoint::AfterPayment) stop();
    // Runs the request's answer and its grant, then the completion, where the hook stops the
    // child.
    Frames(3);
    ::_exit(3);  // not reached
  }
  ::close(pipeFds[1]);
  char byte = 0;
  // The parent has closed its own write end, so a child that dies early makes read return 0 and
  // the test fails instead of hanging.
  ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1) << "the buyer reached its kill point";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  // Confirms death by the signal, as a child that ran past its kill point would have exited with
  // 3.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(Ledger(kBundle2), std::vector<std::string>{"paid"}) << "paid, never completed";

  // Until now the hook only counted. From here a grant made without a request also adds the
  // tickets, as the screen would.
  onGrant = grant;
  // The parent opened the preferences before the child wrote to them, so it has to read the file
  // again or it would miss the child's grant and could overwrite it.
  ReopenProfile();
  StartRun();
  for (int run = 0; run < 2; ++run) {
    // The total must be 30 in both cases: 0 would mean a lost grant, and a second one would add to
    // it.
    EXPECT_EQ(engine::Prefs::GetInt("skipAdRemain", 0), 30) << "run " << run;
    EXPECT_TRUE(Owned(kBundle2));
    EXPECT_EQ(Ledger(kBundle2), std::vector<std::string>{"completed"});
    Restart();
  }
  // After a kill at payment the next run makes the grant through the hook. After a kill at
  // completion the grant is already on disk, so the hook must not be called.
  EXPECT_EQ(unrequestedGrants[kBundle2], GetParam() == KillPoint::AfterPayment ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Store, KillTest,
                         ::testing::Values(KillPoint::AfterPayment, KillPoint::AfterGrantBeforeCompletion),
                         [](const auto& info) {
                           // An enum value has no text of its own, so the test names are spelled
                           // out here.
                           return info.param == KillPoint::AfterPayment
                                      ? std::string("AfterPayment")
                                      : std::string("AfterGrantBeforeCompletion");
                         });

}  // namespace purchases_test
