/*
 * Watches a particle effect on the same object and plays a sound when it is first seen running.
 * The played flag then holds until the component is disabled, which gives one sound per enabled
 * period.
 */
#include "city/FireworkSound.h"

#include "audio/AudioController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
const bool kRegistered = engine::ComponentType<FireworkSound>("FireworkSound").Register();
}

void FireworkSound::Start() { _firework = GetComponent<engine::ParticleSystem>(); }

void FireworkSound::Update() {
  engine::ParticleSystem* effect = _firework.Get();
  if (_isPlayed || !effect || !effect->IsPlaying()) return;
  _isPlayed = true;
  Lumaroo::Audio::AudioController::PlaySound("firework_1", Lumaroo::Audio::StreamGroup::FX, 0.5f);
}
