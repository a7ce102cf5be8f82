#pragma once
// Stand-in for the tree-planting impact service when no address is configured. It answers the
// same two calls as the real service (POST <base>/api/v1/certificate/add, GET
// <base>/api/v1/certificate/<id>) from the main thread on the next drain of MainThreadQueue:
// issued certificates are numbered, kept in the data folder (impact_certificates.json, written
// atomically) and found again by id. Their pages are local addresses the web view draws itself.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace sdk {

class LocalImpactService {
 public:
  static constexpr const char* kFileName = "impact_certificates.json";
  static constexpr const char* kPageBase = "http://127.0.0.1/impact/certificate/";

  static LocalImpactService& Instance();

  // Answers `request` as the service would: 200 with {certificate_id, certificate_url,
  // issued_at}, 400 for a body that is not an object, 404 for an unknown id or path, 401
  // without Basic credentials. `done` runs from MainThreadQueue::Drain().
  void Send(const engine::HttpRequest& request, std::function<void(const engine::HttpResponse&)> done);
  // The same answer, at once (tests).
  engine::HttpResponse Answer(const engine::HttpRequest& request);

 private:
  nlohmann::json Load();
  bool Store(const nlohmann::json& store);
  engine::HttpResponse Issue(const engine::HttpRequest& request);
  engine::HttpResponse Lookup(const std::string& id);
};

}  // namespace sdk
