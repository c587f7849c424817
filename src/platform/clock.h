#pragma once
// Injectable clocks. The engine reads real time and the UTC date only through these, so tests and
// headless runs are deterministic.
#include <chrono>
#include <cstdint>

namespace gyre {

/// Monotonic real time in seconds since an arbitrary origin.
class RealClock {
 public:
  virtual ~RealClock() = default;
  virtual double Now() const = 0;
};

/// Wall-clock UTC time.
class UtcClock {
 public:
  virtual ~UtcClock() = default;
  /// Milliseconds since the Unix epoch (1970-01-01T00:00:00Z), the fraction dropped.
  virtual std::int64_t NowUnixMillis() const = 0;
  /// Nanoseconds since the Unix epoch, as finely as the clock resolves (a whole-millisecond clock
  /// gives whole milliseconds).
  virtual std::int64_t NowUnixNanos() const { return NowUnixMillis() * 1'000'000; }
};

class SystemRealClock final : public RealClock {
 public:
  double Now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

class SystemUtcClock final : public UtcClock {
 public:
  std::int64_t NowUnixMillis() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  std::int64_t NowUnixNanos() const override {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  }
};

/// A clock that only moves when told to.
class ManualRealClock final : public RealClock {
 public:
  double Now() const override { return now_; }
  void Set(double seconds) { now_ = seconds; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

class ManualUtcClock final : public UtcClock {
 public:
  explicit ManualUtcClock(std::int64_t unixMillis = 0) : micros_(unixMillis * 1000) {}
  std::int64_t NowUnixMillis() const override {
    // Floored, so a time before the epoch drops its fraction the way the system clock does.
    return micros_ >= 0 ? micros_ / 1000 : -((-micros_ + 999) / 1000);
  }
  std::int64_t NowUnixNanos() const override { return micros_ * 1000; }
  void Set(std::int64_t unixMillis) { micros_ = unixMillis * 1000; }
  void Advance(std::int64_t millis) { micros_ += millis * 1000; }
  void AdvanceMicros(std::int64_t micros) { micros_ += micros; }

 private:
  std::int64_t micros_;
};

}  // namespace gyre
