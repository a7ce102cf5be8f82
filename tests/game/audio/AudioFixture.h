#pragma once
// Shared fixture for the sound tests: a headless engine with silent output, an in-memory
// preference store, an empty event bus, the sound library forgotten, and a clip catalogue of
// made-up clips of known lengths ("a", "b", "Button_tap"...).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "audio/AudioControllerBase.h"
#include "audio/LocalizationManager.h"
#include "audio/LocalizationStorage.h"
#include "framework/EventSystemServiceStatic.h"
#include "platform/sound/AudioClip.h"
#include "platform/storage/Prefs.h"

// A catalogue filled by the test instead of the content folder.
class TestClipStorage : public Lumaroo::Audio::LocalizationStorage {
 public:
  void InitLanguage() override {}
  void InitLanguage(Languages::Language) override {}
};

class AudioFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::Close();
    EventSystemServiceStatic::Clear();
    Lumaroo::Audio::AudioControllerBase::Reset();
    Lumaroo::Audio::LocalizationManager::storage.reset();
  }
  void TearDown() override {
    Lumaroo::Audio::AudioControllerBase::Reset();
    Lumaroo::Audio::LocalizationManager::storage.reset();
    EventSystemServiceStatic::Clear();
    EngineTest::TearDown();
    engine::Prefs::Close();
  }

  // A quiet tone of that length, named `name`.
  static engine::AudioClip Clip(const std::string& name, double seconds) {
    return engine::AudioClip::FromSamples(name, std::vector<float>(size_t(seconds * 44100), 0.1f));
  }
  // Installs a catalogue with these clips.
  void Catalogue(const std::vector<engine::AudioClip>& clips) {
    auto storage = std::make_unique<TestClipStorage>();
    for (const auto& c : clips) storage->AddSound(c, storage->nonlanguage_sounds);
    Lumaroo::Audio::LocalizationManager::storage = std::move(storage);
  }
  // Steps until `seconds` of game time have passed (60 frames a second).
  void Seconds(double seconds) { Step(int(seconds * 60 + 0.5)); }
};
