// Lookups by type through the engine's component index give what a scan over every component
// with a cast gives, in the same (creation) order, as components come and go.
#include <algorithm>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectSearch.h"

using namespace engine;

namespace {

class Thing {
 public:
  virtual ~Thing() = default;
};
class Base : public Component {};
class Middle : public Base {};
class Leaf : public Middle, public Thing {};
class Other : public Component, public Thing {};

// The lookup as it was done before the index: every component, cast.
template <class T>
std::vector<T*> Scan(Engine& e, bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : e.AllComponents()) {
    if (!c || !IsLiveComponent(c)) continue;
    if (!includeInactive && !c->gameObject()->ActiveInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

class ComponentIndexTest : public testing_support::EngineTest {
 protected:
  void ExpectSameAsScan() {
    for (bool inactive : {false, true}) {
      EXPECT_EQ(FindObjectsOfType<Base>(inactive), Scan<Base>(*engine_, inactive));
      EXPECT_EQ(FindObjectsOfType<Middle>(inactive), Scan<Middle>(*engine_, inactive));
      EXPECT_EQ(FindObjectsOfType<Leaf>(inactive), Scan<Leaf>(*engine_, inactive));
      EXPECT_EQ(FindObjectsOfType<Thing>(inactive), Scan<Thing>(*engine_, inactive));
      EXPECT_EQ(FindObjectsOfType<Component>(inactive), Scan<Component>(*engine_, inactive));
    }
  }
  void AddMix(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* g = Make("G" + std::to_string(i));
      switch (i % 4) {
        case 0:
          g->AddComponent<Leaf>();
          break;
        case 1:
          g->AddComponent<Other>();
          break;
        case 2:
          g->AddComponent<Middle>();
          g->AddComponent<Leaf>();
          break;
        default:
          g->AddComponent<Base>();
          break;
      }
      if (i % 5 == 0) g->SetActive(false);
      objects_.push_back(g);
    }
  }
  std::vector<GameObject*> objects_;
};

TEST_F(ComponentIndexTest, LookupsMatchAFullScanAsComponentsComeAndGo) {
  AddMix(12);
  ExpectSameAsScan();  // the lists are built now
  AddMix(9);           // and kept up to date from here on
  ExpectSameAsScan();
  Destroy(objects_[2]);
  Destroy(objects_[7]->GetComponent<Other>());
  ExpectSameAsScan();  // marked for destruction: left out at once
  Step();
  ExpectSameAsScan();
  EXPECT_EQ(std::count(engine_->AllComponents().begin(), engine_->AllComponents().end(), nullptr), 0);
  // A type first asked for late sees everything made before.
  EXPECT_EQ(engine_->ComponentsOfType<Other>().size(), Scan<Other>(*engine_, true).size());
}

TEST_F(ComponentIndexTest, GetComponentFindsDerivedAndInterfaceTypesOnTheObject) {
  GameObject* g = Make("G");
  auto* middle = g->AddComponent<Middle>();
  auto* leaf = g->AddComponent<Leaf>();
  EXPECT_EQ(g->GetComponent<Base>(), middle);
  EXPECT_EQ(g->GetComponent<Leaf>(), leaf);
  EXPECT_EQ(g->GetComponent<Thing>(), static_cast<Thing*>(leaf));
  EXPECT_EQ(g->GetComponent<Other>(), nullptr);
  EXPECT_EQ(g->GetComponents<Middle>(), (std::vector<Middle*>{middle, leaf}));
}

}  // namespace
