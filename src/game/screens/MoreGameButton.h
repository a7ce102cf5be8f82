#pragma once
// The "more games" button: opens the store's search for the publisher's other games. A phone
// opens the store app ("market://search?q=pub:<name>"); a desktop has no store app, so it opens
// the configured web search page (http or https) with the same query, or only logs when none is
// set. Wired to the button on its own object when created.
#include <string>

#include "platform/engine/Component.h"

class MoreGameButton : public engine::Component {
 public:
  std::string publisherName = "Pinpath Games";  // the publisher's store name
  std::string desktopStoreSearch;               // e.g. "https://store.example/search"; empty: nothing opens

  // The address the button opens on this platform; empty when there is none.
  std::string Address() const;
  void Open();

  void Awake() override;

  // `text` with everything but letters, digits and -._~: percent-encoded.
  static std::string Encode(const std::string& text);
};
