#pragma once
// A value over time given by keyframes with in and out tangents (cubic Hermite between keys).
// Used for authored easing (the fortune wheel's spin), animation tracks and fill effects.

#include <vector>

namespace sky {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope (value per second) arriving at this key
  float outTangent = 0.0f;  // slope leaving this key; an infinite tangent holds the value to the next key
};

// What the curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

class Curve {
public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: slow start, slow stop.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts keeping keys sorted by time; a key at an existing time replaces it. Returns its index.
  int AddKey(const Keyframe& key);
  void RemoveKey(int index);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  // Time of the first and last key (0 for an empty curve).
  float StartTime() const;
  float EndTime() const;

  // The value at `time`: exact at keys, Hermite between, wrapped outside. An empty curve reads 0.
  float Evaluate(float time) const;

  CurveWrap preWrap = CurveWrap::Clamp;
  CurveWrap postWrap = CurveWrap::Clamp;

private:
  float WrapTime(float time) const;
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace sky
