/*
 * Holds the transactions in memory in the order they were first added and rewrites the whole JSON
 * file on each Put. Load has to come before the first Put of a run, because the file is replaced
 * by whatever is in memory. Find and Latest hand out copies, so a caller changes an entry by
 * editing its copy and passing it back to Put, which matches it by transaction id.
 */
#include "platform/sdk/store/StoreLedger.h"

#include <filesystem>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/sdk/core/IsoTime.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"

namespace sdk {
namespace {

// Compares against StateName so that reading and writing share one spelling. No match makes Load
// treat the file as broken, so a new state must be added to this list too.
std::optional<LedgerEntry::State> ParseState(const std::string& name) {
  for (auto s : {LedgerEntry::State::Deferred, LedgerEntry::State::Paid, LedgerEntry::State::Completed})
    if (name == StoreLedger::StateName(s)) return s;
  return std::nullopt;
}

}  // namespace

// These words are the file format: changing one makes existing ledgers unreadable to Load.
const char* StoreLedger::StateName(LedgerEntry::State state) {
  switch (state) {
    case LedgerEntry::State::Deferred:
      return "deferred";
    case LedgerEntry::State::Paid:
      return "paid";
    case LedgerEntry::State::Completed:
      return "completed";
  }
  return "paid";
}

std::string StoreLedger::FilePath() {
  return (std::filesystem::path(engine::DataFolder::Path()) / "store" / "ledger.json").string();
}

void StoreLedger::Load() {
  // Cleared first, so that a missing file gives an empty ledger and a second Load does not double
  // the entries.
  entries_.clear();
  const std::string path = FilePath();
  if (!engine::AtomicFile::Exists(path)) return;
  auto parsed = engine::JsonReader::ReadFile(path);
  // Each test protects the next: the parsed value is touched only if parsing succeeded, and the
  // member is looked up only in an object that contains it.
  bool broken = !parsed || !parsed->is_object() || !(*parsed).contains("transactions") ||
                !(*parsed)["transactions"].is_array();
  if (!broken) {
    for (const auto& item : (*parsed)["transactions"]) {
      auto state = item.is_object() ? ParseState(item.value("state", "")) : std::nullopt;
      if (!state || !item["transaction"].is_string() || !item["product"].is_string()) {
        // One bad entry rejects the whole file: if the third of five has an unknown state, the two
        // already read are dropped below as well.
        broken = true;
        break;
      }
      entries_.push_back({item["transaction"], item["product"], *state, item.value("time", "")});
    }
  }
  if (broken) {
    entries_.clear();
    std::error_code ec;
    // Moved aside because the next Put writes to this path and would overwrite the unreadable
    // data. The error_code form keeps a failed rename from throwing.
    std::filesystem::rename(path, path + ".broken", ec);
    engine::Log::Error("Store ledger {} cannot be read ({}); kept as {}.broken, starting empty", path,
                       parsed ? "unexpected layout" : parsed.error.Text(), path);
  }
}

// Stamps the time itself, so the caller's `time` is ignored. A known id is replaced in place and
// keeps its position; a new one goes to the end.
bool StoreLedger::Put(const LedgerEntry& entry) {
  LedgerEntry stamped = entry;
  stamped.time = UtcNowIso();
  bool found = false;
  for (auto& e : entries_)
    if (e.transactionId == entry.transactionId) {
      e = stamped;
      found = true;
    }
  if (!found) entries_.push_back(stamped);
  return Write();
}

std::optional<LedgerEntry> StoreLedger::Find(const std::string& transactionId) const {
  for (const auto& e : entries_)
    if (e.transactionId == transactionId) return e;
  return std::nullopt;
}

std::optional<LedgerEntry> StoreLedger::Latest(const std::string& productId, LedgerEntry::State state) const {
  // Searches from the end, so newest means added last, not changed last. If T1 is deferred, T2 is
  // paid and T1 is paid afterwards, the latest paid entry is still T2.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->productId == productId && it->state == state) return *it;
  return std::nullopt;
}

bool StoreLedger::Write() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries_)
    list.push_back({{"transaction", e.transactionId},
                    {"product", e.productId},
                    {"state", StateName(e.state)},
                    {"time", e.time}});
  const std::string path = FilePath();
  std::error_code ec;
  // Creates the folder for the first write. The error code is not examined, because a missing
  // folder shows up as a failure of the write below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string error;
  if (engine::AtomicFile::Write(path, engine::JsonText::Dump({{"transactions", list}}, true), &error))
    return true;
  engine::Log::Error("Store ledger {} not written: {}", path, error);
  return false;
}

}  // namespace sdk
