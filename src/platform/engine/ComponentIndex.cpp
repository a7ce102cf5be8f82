/*
 * Keeps components in creation-ordered lists: one of all, one per frame hook, and one per type
 * query that has been built. Add gives each component a rising number and puts it in the lists it
 * matches; Remove finds it again by that number and leaves a null. Compact closes those gaps
 * later. Whether a class matches a query is worked out once and shared by its instances.
 */
#include "platform/engine/ComponentIndex.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Component.h"

namespace engine {
namespace {

// What the process knows of one concrete component class: is-a answers by query id.
struct ClassInfo {
  std::vector<int8_t> isA;  // -1 unknown, 0 no, 1 yes
};

struct Tables {
  std::unordered_map<std::type_index, uint32_t> queryIds;
  std::vector<ComponentIndex::Cast> casts;  // by query id
  std::unordered_map<std::type_index, ClassInfo> classes;
};

// The engine runs on one thread; the tables are filled from it.
Tables& T() {
  static Tables tables;
  return tables;
}

}  // namespace

// Numbers must arrive in rising order, since Erase does a binary search on seqs.
void ComponentIndex::Bucket::Push(Component* c, uint64_t seq) {
  items.push_back(c);
  seqs.push_back(seq);
}

void ComponentIndex::Bucket::Erase(uint64_t seq) {
  auto it = std::lower_bound(seqs.begin(), seqs.end(), seq);
  if (it == seqs.end() || *it != seq) return;
  // Nulled rather than taken out, so the other positions hold until Compact. Whoever walks the
  // list has to skip nulls.
  items[static_cast<size_t>(it - seqs.begin())] = nullptr;
  holes = true;
}

// Moves the live entries forward in order: items A, null, C with numbers 4, 5, 6 become A, C with
// 4, 6. Positions change, so it must not run during a walk over the list.
void ComponentIndex::Bucket::Compact() {
  if (!holes) return;
  size_t out = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) {
      items[out] = items[i];
      seqs[out] = seqs[i];
      ++out;
    }
  items.resize(out);
  seqs.resize(out);
  holes = false;
}

uint64_t ComponentIndex::Seq(const Component* c) { return c->indexSeq_; }

uint32_t ComponentIndex::QueryId(std::type_index type, Cast cast) {
  Tables& t = T();
  // The id is the cast's position in casts: the first type gets 0, the next 1. A type asked for
  // again keeps its id and first cast.
  auto [it, added] = t.queryIds.emplace(type, static_cast<uint32_t>(t.casts.size()));
  if (added) t.casts.push_back(cast);
  return it->second;
}

// Needs a fully constructed component, because typeid and the casts go by its dynamic type.
bool ComponentIndex::Decide(Component* c, uint32_t query) {
  // Answered already for this class: the common case, without the tables.
  if (const auto* known = static_cast<const ClassInfo*>(c->indexClass_); known && query < known->isA.size())
    if (const int8_t answer = known->isA[query]; answer >= 0) return answer == 1;
  Tables& t = T();
  if (!c->indexClass_) c->indexClass_ = &t.classes[typeid(*c)];  // nodes never move
  auto& isA = static_cast<ClassInfo*>(c->indexClass_)->isA;
  // Queries may be newer than this class's answers: query 3 on a list of one grows it to four,
  // with the new places unknown.
  if (isA.size() <= query) isA.resize(query + 1, -1);
  if (isA[query] < 0) isA[query] = t.casts[query](c) ? 1 : 0;
  return isA[query] == 1;
}

void ComponentIndex::Add(Component* c) {
  const uint64_t seq = nextSeq_++;
  c->indexSeq_ = seq;
  all_.Push(c, seq);
  // FrameHooks keeps its answer in the component, so Remove looks in the same hook lists that Add
  // filled.
  const uint8_t hooks = c->FrameHooks();
  for (int slot = 0; slot < kHookSlots; ++slot)
    if (hooks & (1u << slot)) hooks_[slot].Push(c, seq);
  for (uint32_t q : builtQueries_)
    if (Decide(c, q)) lists_[q]->Push(c, seq);
}

void ComponentIndex::Remove(Component* c) {
  all_.Erase(c->indexSeq_);
  const uint8_t hooks = c->FrameHooks();
  for (int slot = 0; slot < kHookSlots; ++slot)
    if (hooks & (1u << slot)) hooks_[slot].Erase(c->indexSeq_);
  for (uint32_t q : builtQueries_)
    if (Decide(c, q)) lists_[q]->Erase(c->indexSeq_);
}

void ComponentIndex::Compact() {
  all_.Compact();
  for (Bucket& b : hooks_) b.Compact();
  for (uint32_t q : builtQueries_) lists_[q]->Compact();
}

// Run once per query: a second entry in builtQueries_ would make Add push each match twice. Later
// matches arrive through Add.
const ComponentIndex::List& ComponentIndex::Build(uint32_t query) {
  if (lists_.size() <= query) lists_.resize(query + 1);
  // The bucket has its own allocation, so the returned reference survives growth of lists_.
  lists_[query] = std::make_unique<Bucket>();
  Bucket& list = *lists_[query];
  builtQueries_.push_back(query);
  // Walking all_ in order keeps the new list's numbers rising; entries removed but not yet
  // compacted are null and skipped.
  for (size_t i = 0; i < all_.items.size(); ++i)
    if (Component* c = all_.items[i]; c && Decide(c, query)) list.Push(c, all_.seqs[i]);
  return list.items;
}

}  // namespace engine
