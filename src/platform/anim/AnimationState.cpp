/*
 * Turns elapsed time into animation times, callbacks and a pose. SetAnimation and AddAnimation put
 * entries on a track, Update moves the current entry and the one it mixes from and hands over to
 * queued ones, and Apply poses the skeleton from the resulting times. Callbacks gather in pending_
 * and run in Dispatch, once the tracks have settled. They hold raw entry pointers, so an ended
 * entry is parked in retired_ and is reset for reuse or freed only by a later Update.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpareList.h"

namespace engine {
namespace {
// A very long frame must not queue thousands of loop callbacks.
constexpr int kMaxCompletionsPerUpdate = 100;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

// Expects a track of 0 or more; the callers clamp negative numbers first. Tracks skipped over stay
// null.
void AnimationState::EnsureTrack(int track) {
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].get();
}

void AnimationState::SetMix(const std::string& from, const std::string& to, float seconds) {
  mixes_[{from, to}] = seconds;
}

std::unique_ptr<TrackEntry> AnimationState::NewEntry(int track, const RigAnimation* animation, bool loop,
                                                     const TrackEntry* replacing) {
  std::unique_ptr<TrackEntry> e = TakeSpareOrMake(spare_);
  e->animation_ = animation;
  e->track_ = track;
  e->loop = loop;
  // A mix needs something to mix from, so an entry that replaces nothing keeps its initial
  // mixDuration.
  if (replacing) {
    auto it = mixes_.find({replacing->animation_->name, animation->name});
    e->mixDuration = it != mixes_.end() ? it->second : defaultMix;
  }
  return e;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
  if (!entry) return;
  // The ended animation may have left these slots recoloured or with another attachment; the next
  // Apply puts them back before posing.
  for (const SlotTimeline& tl : entry->animation_->slots) slotsToReset_.insert(tl.slot);
  // An entry still mixing out ends along with the one it was mixing into.
  Retire(std::move(entry->mixingFrom_));
  // Queued entries that never started are dropped without callbacks.
  for (auto next = std::move(entry->next_); next;) {
    auto after = std::move(next->next_);
    retired_.push_back(std::move(next));
    next = std::move(after);
  }
  retired_.push_back(std::move(entry));
}

// Creatures switch animations every few seconds: ended entries are reset and reused.
void AnimationState::RecycleRetired() {
  constexpr size_t kMaxSpare = 8;
  for (auto& e : retired_) {
    // Entries beyond the eight spares are freed by the clear below.
    if (spare_.size() >= kMaxSpare) break;
    *e = TrackEntry{};
    spare_.push_back(std::move(e));
  }
  retired_.clear();
}

// Moves the old entry to mixingFrom_ or retired_, so it outlives the End call queued for it. End
// is queued before the new entry's Start.
void AnimationState::SetCurrent(int track, std::unique_ptr<TrackEntry> entry) {
  std::unique_ptr<TrackEntry> old = std::move(tracks_[track]);
  TrackEntry* e = entry.get();
  if (old) {
    TrackEntry* o = old.get();
    Queue([this, o] {
      o->End.Invoke(o);
      End.Invoke(o);
    });
    // The queue of the old entry is replaced by the new entry's own.
    for (auto next = std::move(old->next_); next;) {
      auto after = std::move(next->next_);
      retired_.push_back(std::move(next));
      next = std::move(after);
    }
    // An entry still waiting out its delay has posed nothing, so there is nothing to blend from.
    bool started = old->delayLeft_ <= 0;
    if (e->mixDuration > 0 && started) {
      // Only one entry mixes out at a time: an older, unfinished mix is dropped here.
      Retire(std::move(old->mixingFrom_));
      e->mixingFrom_ = std::move(old);
    } else {
      Retire(std::move(old));
    }
  }
  tracks_[track] = std::move(entry);
  // An entry with a delay gets its Start from Update, when the delay runs out.
  if (e->delayLeft_ <= 0)
    Queue([this, e] {
      e->Start.Invoke(e);
      Start.Invoke(e);
    });
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
  const RigAnimation* anim = data_->FindAnimation(animationName);
  if (!anim) {
    Log::Warning("Skeleton '{}' has no animation '{}'", data_->name, animationName);
    return nullptr;
  }
  if (track < 0) track = 0;
  EnsureTrack(track);
  auto entry = NewEntry(track, anim, loop, tracks_[track].get());
  TrackEntry* e = entry.get();
  SetCurrent(track, std::move(entry));
  // End and Start handlers run before this returns, unless the call comes from a handler; then the
  // outer Dispatch runs them.
  Dispatch();
  return e;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& animationName, bool loop,
                                         float delay) {
  const RigAnimation* anim = data_->FindAnimation(animationName);
  if (!anim) {
    Log::Warning("Skeleton '{}' has no animation '{}'", data_->name, animationName);
    return nullptr;
  }
  if (track < 0) track = 0;
  EnsureTrack(track);
  TrackEntry* last = tracks_[track].get();
  // With nothing to follow, the entry becomes current at once and waits on delayLeft_, as there is
  // no earlier entry whose time could trigger it.
  if (!last) {
    auto entry = NewEntry(track, anim, loop, nullptr);
    entry->delay = std::max(0.f, delay);
    entry->delayLeft_ = entry->delay;
    TrackEntry* e = entry.get();
    SetCurrent(track, std::move(entry));
    Dispatch();
    return e;
  }
  // A queued entry has not begun, so its trackTime_ cannot tell which loop it is in.
  bool lastIsCurrent = true;
  while (last->next_) {
    last = last->next_.get();
    lastIsCurrent = false;
  }
  auto entry = NewEntry(track, anim, loop, last);
  if (delay <= 0) {
    // The loop count is rounded up: with a duration of 2 and a trackTime_ of 4.5, ceil(2.25) = 3
    // gives a handover at 6.
    float d = last->animation_->duration;
    // A looping entry that is already playing hands over at its next loop end.
    if (last->loop && lastIsCurrent && d > 0) d *= std::max(1.f, std::ceil(last->trackTime_ / d));
    // The mix length is taken off so that the blend finishes where the last entry would have
    // ended: 6 with a mix of 0.5 starts at 5.5.
    delay = std::max(0.f, d + delay - entry->mixDuration);
  }
  // Measured on the previous entry's trackTime_, which Update compares it with.
  entry->delay = delay;
  TrackEntry* e = entry.get();
  last->next_ = std::move(entry);
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
  TrackEntry* o = tracks_[track].get();
  // Only the current entry gets an End; its queue is dropped silently by Retire.
  Queue([this, o] {
    o->End.Invoke(o);
    End.Invoke(o);
  });
  Retire(std::move(tracks_[track]));
  Dispatch();
}

void AnimationState::ClearTracks() {
  // The size is read again each round because ClearTrack dispatches, and an End handler may add
  // tracks.
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

// Moves one entry's time and queues what was crossed, events before completions. The entry mixing
// out is advanced without callbacks, so it fires no events and never completes.
void AnimationState::Advance(TrackEntry& entry, float delta, bool withCallbacks) {
  float from = entry.trackTime_;
  float to = from + delta;
  entry.trackTime_ = to;
  bool fresh = entry.fresh_;
  entry.fresh_ = false;
  if (!withCallbacks) return;
  TrackEntry* e = &entry;
  const RigAnimation& anim = *entry.animation_;
  float d = anim.duration;
  // Events in (from, to]; a fresh entry includes time 0.
  float lo = fresh ? -1e-6f : from;
  if (entry.loop && d > 0) {
    // Checks each loop the step touches. With duration 2, going from 1.5 to 4.5 covers loops 0 to
    // 2, so an event at 0.5 fires at 2.5 and 4.5.
    int first = static_cast<int>(std::floor(std::max(lo, 0.f) / d));
    int last = std::min(static_cast<int>(std::floor(to / d)), first + kMaxCompletionsPerUpdate);
    for (int k = first; k <= last; ++k)
      for (const RigEvent& ev : anim.events) {
        float t = ev.time + k * d;
        if (t > lo && t <= to)
          Queue([this, e, &ev] {
            e->Event.Invoke(e, ev);
            Event.Invoke(e, ev);
          });
      }
  } else {
    // trackTime_ keeps growing past the end of a one-shot, but events placed beyond its duration
    // do not fire.
    for (const RigEvent& ev : anim.events)
      if (ev.time > lo && ev.time <= to && ev.time <= std::max(d, 0.f))
        Queue([this, e, &ev] {
          e->Event.Invoke(e, ev);
          Event.Invoke(e, ev);
        });
  }

  int completions = 0;
  if (d <= 0) {
    // With no duration there is no end to cross: a loop completes on every call, a one-shot only
    // the first time.
    completions = (entry.loop || entry.completions_ == 0) ? 1 : 0;
  } else if (entry.loop) {
    // Counts the loop ends crossed: from 1.5 to 4.5 with duration 2 gives 2 - 0 = 2.
    completions =
        static_cast<int>(std::floor(to / d)) - static_cast<int>(std::floor(std::max(from, 0.f) / d));
  } else {
    completions = (from < d && to >= d) ? 1 : 0;
  }
  completions = std::clamp(completions, 0, kMaxCompletionsPerUpdate);
  for (int i = 0; i < completions; ++i) {
    ++entry.completions_;
    Queue([this, e] {
      e->Complete.Invoke(e);
      Complete.Invoke(e);
    });
  }
}

void AnimationState::Update(float deltaSeconds) {
  // Skipped when a handler calls Update, as the callbacks still being run may point at retired
  // entries.
  if (!dispatching_) RecycleRetired();
  float dt = deltaSeconds * timeScale;
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
    TrackEntry* entry = tracks_[i].get();
    if (!entry) continue;
    float d = dt * entry->timeScale;
    if (entry->delayLeft_ > 0) {
      entry->delayLeft_ -= d;
      if (entry->delayLeft_ > 0) continue;
      // The time left after the delay is played: 0.1 s of delay and a step of 0.25 s leave 0.15 s.
      d = -entry->delayLeft_;
      entry->delayLeft_ = 0;
      Queue([this, entry] {
        entry->Start.Invoke(entry);
        Start.Invoke(entry);
      });
    }
    if (entry->mixingFrom_) {
      // The outgoing entry moves by the incoming entry's scaled step, not by its own timeScale.
      Advance(*entry->mixingFrom_, d, false);
      entry->mixTime_ += d;
      if (entry->mixTime_ >= entry->mixDuration) Retire(std::move(entry->mixingFrom_));
    }
    Advance(*entry, d, true);
    // Hand over to queued entries whose time has come, carrying the time past the switch point.
    while (entry->next_ && entry->trackTime_ >= entry->next_->delay) {
      // Converts the overshoot back to unscaled time before the next entry's scale is applied: at
      // timeScale 2, being 0.4 past the switch is 0.2 s.
      float over = (entry->trackTime_ - entry->next_->delay) / std::max(entry->timeScale, 1e-6f);
      TrackEntry* next = entry->next_.get();
      SetCurrent(i, std::move(entry->next_));
      Advance(*next, over * next->timeScale, true);
      entry = next;
    }
  }
  Dispatch();
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Bones restart from the setup pose on each call, while slots keep their state between calls and
  // are reset only after an entry that keyed them has ended.
  skeleton.SetBonesToSetupPose();
  for (int s : slotsToReset_) {
    Slot& slot = skeleton.Slots()[s];
    slot.color = slot.data->color;
    skeleton.SetSlotAttachment(slot, slot.data->attachment);
  }
  slotsToReset_.clear();
  for (auto& track : tracks_) {
    TrackEntry* entry = track.get();
    if (!entry || entry->delayLeft_ > 0) continue;
    TrackEntry* from = entry->mixingFrom_.get();
    if (from && entry->mixDuration > 0) {
      // The old animation is applied in full and the new one over it by this share: 0.1 s into a
      // 0.4 s mix gives 0.25.
      float alpha = std::clamp(entry->mixTime_ / entry->mixDuration, 0.f, 1.f);
      from->animation_->Apply(skeleton, from->trackTime_, from->loop, 1);
      entry->animation_->Apply(skeleton, entry->trackTime_, entry->loop, alpha);
      from->animation_->FadeOutUnshared(skeleton, *entry->animation_, alpha);
    } else {
      entry->animation_->Apply(skeleton, entry->trackTime_, entry->loop, 1);
    }
  }
}

void AnimationState::Queue(std::function<void()> call) { pending_.push_back(std::move(call)); }

void AnimationState::Dispatch() {
  // A handler that changes animations lands here; its new calls wait in pending_ for the outer
  // loop.
  if (dispatching_) return;
  dispatching_ = true;
  // Two lists that trade places keep their capacity, so a looping animation allocates nothing.
  while (!pending_.empty()) {
    // Swapping first means handlers append to a different list from the one being iterated.
    batch_.swap(pending_);
    for (auto& call : batch_) Engine::Guard("skeleton animation callback", call);
    batch_.clear();
  }
  dispatching_ = false;
}

}  // namespace engine
