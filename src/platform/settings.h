#pragma once
// Build settings: secrets and addresses that must not live in code. Read from the shipped
// content/settings.json, then the user's config folder, then --settings FILE (later files win).
#include <map>
#include <string>
#include <vector>

namespace gyre {

struct Settings {
  /// Base64 of the 24-byte AES key for stored values (never logged).
  std::string encryptionKey;
  /// The whole address analytics batches are posted to: https, or plain http to a loopback host
  /// (a local collector).
  std::string analyticsEndpoint;
  /// The analytics key, sent inside every event (never logged).
  std::string analyticsKey;
  /// False turns analytics off entirely: nothing is queued, posted or written to the analytics log.
  bool analyticsEnabled = true;
  /// Address of the remote configuration service.
  std::string remoteConfigUrl;
  /// The studio's web pages by name ("studio", "community", "social", "privacy") → address.
  std::map<std::string, std::string> webPages;
  /// Input mapping: virtual button name → physical inputs ("key:Space", "mouse:left", "pad:a").
  std::map<std::string, std::vector<std::string>> inputButtons;
};

}  // namespace gyre
