#pragma once
// The in-app defaults of every remote-configuration key, as texts. The provider answers a lookup
// with the remote text when there is one and with these otherwise; features may add their own
// defaults at run time before reading them.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tessel {

class RemoteConfigSettings {
 public:
  // Key → default text, built on first use.
  const std::map<std::string, std::string>& Parameters();
  void InitParametersDictionary();
  // Adds a default when the key is new; an existing key keeps its value and logs an error.
  void AddParameter(const std::string& key, const std::string& value);
  void AddParameters(const std::vector<std::pair<std::string, std::string>>& parameters);
  // The game's defaults in the order they are added (without "ConfigPromoURL").
  static std::vector<std::pair<std::string, std::string>> UserParameters();

 private:
  std::unique_ptr<std::map<std::string, std::string>> parameters_;
};

}  // namespace Tessel
