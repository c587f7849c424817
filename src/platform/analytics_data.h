#pragma once
// The named values of an analytics event. Values keep the order in which they were added, since
// that order is the order of the members on the wire; setting a name that is already there
// replaces its value in place.
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gyre {

/// One named value of an event.
using AnalyticsValue = std::variant<int, float, double, std::string>;

class AnalyticsData {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsData() = default;
  AnalyticsData(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Set(e.first, e.second);
  }

  /// Adds `name` at the end, or replaces its value where it stands.
  void Set(std::string_view name, AnalyticsValue value) {
    if (AnalyticsValue* v = Find(name)) *v = std::move(value);
    else entries_.emplace_back(std::string(name), std::move(value));
  }
  /// The value of `name`, or nullptr.
  AnalyticsValue* Find(std::string_view name) {
    for (Entry& e : entries_)
      if (e.first == name) return &e.second;
    return nullptr;
  }
  const AnalyticsValue* Find(std::string_view name) const { return const_cast<AnalyticsData*>(this)->Find(name); }
  /// The value of `name`; throws std::out_of_range when absent.
  const AnalyticsValue& at(std::string_view name) const {
    if (const AnalyticsValue* v = Find(name)) return *v;
    throw std::out_of_range("no analytics value named " + std::string(name));
  }
  bool contains(std::string_view name) const { return Find(name) != nullptr; }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const AnalyticsData&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace gyre
