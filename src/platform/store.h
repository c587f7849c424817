#pragma once
// The persistent key-value store of ints, floats and strings. Typed: reading a key stored as
// another type gives the default. Every read takes a default for an absent key.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace gyre {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int GetInt(std::string_view key, int def = 0) const = 0;
  virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  /// Makes every write so far durable (a no-op for memory stores).
  virtual void Save() {}
  /// Called once a frame with the real time in seconds; durable stores commit batched writes here.
  virtual void Tick(double /*realSeconds*/) {}
};

/// A value as the store holds it.
using StoreValue = std::variant<int, float, std::string>;

/// In-memory store for tests and headless runs; also the cache under the SQLite store.
class MemoryStore : public KeyValueStore {
 public:
  int GetInt(std::string_view key, int def = 0) const override;
  float GetFloat(std::string_view key, float def = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::map<std::string, StoreValue, std::less<>>& Values() const { return values_; }

 private:
  std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace gyre
