#pragma once
// Sends the tree feature's analytics events through the analytics provider (nothing when there
// is none). The two explanation-video events are sent by the introductions themselves.
namespace ZudeDoz::Scripts {

class DotsEventsController {
 public:
  static void SendHomeBeforeUnlock();
  static void SendHomeAfterUnlock();
  static void SendPlantTree();
  // Also reported to the token-based attribution service.
  static void SendBoostRv();
  // "Level_id" = the profile's highest level.
  static void SendReachedCertificate();
  static void SendLeaveShareScreen();
  static void SendLearnMore();
  // Any of the feature's events without parameters.
  static void Send(const char* name);
};

}  // namespace ZudeDoz::Scripts
