/*
 * Builds the objects the tree tests act on and the surroundings they need. A test normally calls
 * Services or Counting first, so that remote values and preferences are in place, then a builder,
 * and then advances frames with Step or Run. The builders wire references in code and remember the
 * panel parts in members, through which the tests press buttons and read texts. The engine
 * systems, the SDK configuration and the cached remote values are prepared in SetUp.
 */
#pragma once
// Fixture for the tree feature's tests: the screens' test world plus a start-up object whose
// remote configuration answers the shipped defaults (overridable per key) and whose rewarded
// videos end when the test says, the frame systems that deliver HTTP and stand-in answers, and
// builders for a progress bar and a tree panel made in code.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "FakeRemoteConfig.h"
#include "framework/RemoteConfigSettings.h"
#include "game/screens/ScreensFixture.h"
#include "impact/Checkmark.h"
#include "impact/DotsConstants.h"
#include "impact/IntroTreePanelState.h"
#include "impact/ProgressTreePanelState.h"
#include "impact/TreeProgressBar.h"
#include "impact/TreeResultPanel.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/VideoPlayer.h"
#include "platform/net/HttpSystem.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/VideoImage.h"
#include "platform/ui/WebViewPanel.h"

namespace impact_test {

using namespace ZudeDoz::Scripts;

class ImpactTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The view is loaded by name, "Tree/CertificateView", so its file has to exist before a test
    // opens a certificate. A canvas and a web view panel are all it contains.
    std::filesystem::create_directories(ContentRoot() + "/prefabs/Tree");
    std::ofstream(ContentRoot() + "/prefabs/Tree/CertificateView.json")
        << R"({"objects": [{"id": 1, "name": "Certificate", "components": [{"type": "Canvas"}, {"type": "WebViewPanel"}]}]})";
    engine_->System<engine::HttpSystem>();
    engine_->System<sdk::SdkSystem>();
    sdk::SdkConfig::Instance().Set(nlohmann::json::object());
    // Drops callbacks left in the shared queue, so that this test's frames do not deliver an
    // earlier test's answers.
    sdk::MainThreadQueue::Instance().Clear();
    // Addresses are only recorded, so a test never opens a browser; the record is emptied to start
    // each test from nothing.
    engine::UrlOpener::SetRecordOnly(true);
    engine::UrlOpener::ClearRecorded();
    DotsConstants::Remote::Reload();
  }
  void TearDown() override {
    // Waiting callbacks are discarded before the base class takes the world down, so none is left
    // to run against objects that are gone.
    sdk::MainThreadQueue::Instance().Clear();
    DotsConstants::Remote::Reload();
    ScreensTest::TearDown();
  }

  // The start-up object: remote defaults with `overrides`, and the rewarded-video double.
  screens_test::RewardAds* Services(const std::map<std::string, std::string>& overrides = {}) {
    engine::GameObject* services = Make("Services");
    auto* remote = services->AddComponent<level_test::FakeRemoteConfig>();
    // The defaults go in first and the overrides second, so for a key present in both the override
    // wins.
    for (const auto& [k, v] : Tessel::RemoteConfigSettings::UserParameters()) remote->values[k] = v;
    for (const auto& [k, v] : overrides) remote->values[k] = v;
    services->AddComponent<Tessel::ServiceProvider>()->_remoteConfig = remote;
    ads = Make("Ads", services->transform())->AddComponent<screens_test::RewardAds>();
    ads->Init();
    Step(1);
    // Reloading comes after the frame in which the services start, so the constants take their
    // values from this remote configuration and not from what was read in SetUp.
    DotsConstants::Remote::Reload();
    return ads;
  }
  // The feature on and counting, the player past the unlock level.
  void Counting(int highestLevel = 10) {
    // Switching the feature on is not enough for counting: the level must be past the unlock level
    // of 5, hence the default of 10, and both introductions must be marked as seen.
    Services({{"de_feature_activated_ab_test", "1"}});
    SaveController::highestLevel = highestLevel;
    engine::Prefs::SetInt(DotsConstants::DotsFirstIntro, 1);
    engine::Prefs::SetInt(DotsConstants::DotsFirstProgressBarIntro, 1);
  }

  // A bar with five checkmarks, a fill, a small tree and a percent text.
  TreeProgressBar* MakeBar(engine::Transform* parent = nullptr) {
    engine::GameObject* root = Make("Bar", parent);
    // Inactive until the fill, tree, text and checkmarks are attached, so the bar starts with its
    // complete set of parts.
    root->SetActive(false);
    auto* bar = root->AddComponent<TreeProgressBar>();
    bar->filled = Make("Fill", root->transform())->AddComponent<engine::Image>();
    bar->filledTree = Make("Tree", root->transform())->AddComponent<engine::Image>();
    bar->text = Make("Text", root->transform())->AddComponent<engine::Text>();
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* go = Make("Check", root->transform());
      auto* mark = go->AddComponent<Checkmark>();
      // Two sprite names per mark, "check" first and "lock" second; the order matters because the
      // list is addressed by position.
      mark->circles = {"check", "lock"};
      mark->imageCircle = go->AddComponent<engine::Image>();
      bar->checkmarks.push_back(mark);
    }
    root->SetActive(true);
    return bar;
  }

  // The button's object is returned inactive, so a button that a test later finds shown must have
  // been switched on by the code under test.
  engine::Button* MakeButton(const char* name, engine::Transform* parent) {
    engine::GameObject* go = Make(name, parent);
    go->SetActive(false);
    return go->AddComponent<engine::Button>();
  }

  // The tree panel with both states, built inactive as in the templates.
  TreeResultPanel* MakePanel() {
    engine::GameObject* root = Make("Tree Panel");
    root->AddComponent<engine::Canvas>();
    // The root is still inactive when this function returns, so the test decides when the panel
    // opens, and the panel starts fully transparent.
    root->SetActive(false);
    engine::Transform* rt = root->transform();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    panel = root->AddComponent<TreeResultPanel>();
    panel->canvasGroup = group;
    panel->exit = MakeButton("Exit", rt);

    engine::GameObject* introObject = Make("Intro", rt);
    introObject->SetActive(false);
    intro = introObject->AddComponent<IntroTreePanelState>();
    intro->start = MakeButton("Start", introObject->transform());
    // The introduction uses the panel's own exit button, not a second one, so showing or hiding it
    // in one place affects both.
    intro->exit = panel->exit;
    intro->player = Make("Player", introObject->transform())->AddComponent<engine::VideoPlayer>();
    // The player gets its length directly, with no clip file: the video counts as 8 seconds long,
    // which is 160 frames of Run.
    intro->player.Get()->clipLengthSeconds = 8;
    engine::GameObject* picture = Make("Video", introObject->transform());
    picture->SetActive(false);
    intro->videoTexture = picture->AddComponent<engine::VideoImage>();
    engine::GameObject* content = Make("Tree Content", introObject->transform());
    content->SetActive(false);
    intro->treeContent = {content};
    panel->intro = intro;

    engine::GameObject* progressObject = Make("Progress", rt);
    // Each state has its own inactive object under the panel, so neither is visible until the
    // panel chooses one.
    progressObject->SetActive(false);
    progress = progressObject->AddComponent<ProgressTreePanelState>();
    engine::Transform* pt = progressObject->transform();
    progress->rv = MakeButton("Boost", pt);
    progress->noThanks = MakeButton("No Thanks", pt);
    progress->tapToContinue = MakeButton("Continue", pt);
    progress->plantYourTree = MakeButton("Plant", pt);
    progress->close = MakeButton("Close", pt);
    progress->progressTree = Make("Tree", pt)->AddComponent<engine::Image>();
    progress->progressText = Make("Percent", pt)->AddComponent<engine::Text>();
    progress->titleText = Make("Title", pt)->AddComponent<engine::Text>();
    progress->subtext = Make("Subtitle", pt)->AddComponent<engine::Text>();
    // The same name as the file written in SetUp, relative to the prefabs folder and without its
    // extension.
    progress->prefab = "Tree/CertificateView";
    panel->progress = progress;
    Step(1);
    return panel;
  }

  // An unset reference counts as not shown. The test looks at the button's own object, so a button
  // can count as shown while a parent is inactive.
  static bool Shown(const engine::Ref<engine::Button>& b) {
    return b.Get() && b.Get()->gameObject()->ActiveSelf();
  }
  std::string PercentText() const { return progress->progressText.Get()->GetText(); }
  static int Stored(const char* key, int def = 0) { return engine::Prefs::GetInt(key, def); }
  // Seconds of game time in frames of 0.05 s.
  void Run(float seconds) { Step(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

  // Null until Services has run, as the next three are until MakePanel has; PercentText therefore
  // needs a built panel.
  screens_test::RewardAds* ads = nullptr;
  TreeResultPanel* panel = nullptr;
  IntroTreePanelState* intro = nullptr;
  ProgressTreePanelState* progress = nullptr;
};

}  // namespace impact_test
