#pragma once
// The local store's record of transactions, kept in <data folder>/store/ledger.json apart from
// the game's profile, so ownership survives a lost profile and a restore can rebuild it. Every
// change is written atomically before the store acts on it: a payment is on disk before the game
// hears of it, and a completion only after the game has answered. Not thread-safe by itself:
// LocalStore holds its lock around every call.
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct LedgerEntry {
  enum class State { Deferred, Paid, Completed };
  std::string transactionId;
  std::string productId;
  State state = State::Paid;
  std::string time;  // UTC ISO text of the last change
};

class StoreLedger {
 public:
  // The file in the current data folder.
  static std::string FilePath();

  // Reads the file; a missing file is an empty ledger. A broken one is kept aside as
  // "ledger.json.broken" (logged) so nothing is lost, and the ledger starts empty.
  void Load();
  const std::vector<LedgerEntry>& Entries() const { return entries_; }

  // Adds or changes an entry and writes the file; false (logged) when the write failed.
  bool Put(const LedgerEntry& entry);
  std::optional<LedgerEntry> Find(const std::string& transactionId) const;
  // The newest entry of a product in the given state.
  std::optional<LedgerEntry> Latest(const std::string& productId, LedgerEntry::State state) const;
  void Clear() { entries_.clear(); }

  static const char* StateName(LedgerEntry::State state);

 private:
  bool Write() const;
  std::vector<LedgerEntry> entries_;
};

}  // namespace sdk
