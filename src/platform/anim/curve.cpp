/*
 * Keeps keys sorted by time and reads a value between them as a cubic Hermite curve. Keys enter
 * through AddKey, which holds the order that its own binary search and the one in Evaluate rely
 * on. Evaluate folds the time into the key range with WrapTime, then blends the two keys around
 * it.
 */
#include "platform/anim/curve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sky {

Curve::Curve(std::vector<Keyframe> keys) {
  // Adding keys one at a time sorts unordered input; of two keys with the same time, the later one
  // wins.
  for (const Keyframe& key : keys) AddKey(key);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Tangents equal to the slope make the cubic a straight line: (0, 0) to (2, 10) gives slope 5
  // and reads 5 at time 1. Equal times take slope 0 instead of dividing by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

int Curve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    // Inserting may move the storage, so the index below must come from the returned iterator.
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

void Curve::RemoveKey(int index) {
  assert(index >= 0 && index < static_cast<int>(keys_.size()) && "Curve::RemoveKey: index out of range");
  keys_.erase(keys_.begin() + index);
}

float Curve::StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
float Curve::EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

float Curve::WrapTime(float time) const {
  const float start = StartTime();
  const float end = EndTime();
  const float span = end - start;
  // An empty span would make fmod below divide by zero.
  if (span <= 0.0f) return start;
  const CurveWrap wrap = time < start ? preWrap : time > end ? postWrap : CurveWrap::Clamp;
  switch (wrap) {
    case CurveWrap::Clamp:
      return std::clamp(time, start, end);
    case CurveWrap::Loop: {
      float local = std::fmod(time - start, span);
      // fmod keeps the sign of its input: with keys from 0 to 2 in Loop, time -0.5 gives -0.5,
      // then 1.5.
      if (local < 0.0f) local += span;
      return start + local;
    }
    case CurveWrap::PingPong: {
      float local = std::fmod(time - start, 2.0f * span);
      if (local < 0.0f) local += 2.0f * span;
      // The second half of the double span runs backwards: with keys from 0 to 2, time 3 reads as
      // 4 - 3 = 1.
      return start + (local <= span ? local : 2.0f * span - local);
    }
  }
  return std::clamp(time, start, end);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  time = WrapTime(time);
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // At exactly the last key's time no key lies beyond, so there is no pair to blend.
  if (next == keys_.end()) return keys_.back().value;
  if (next == keys_.begin()) return keys_.front().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // An infinite tangent on either side makes a step; in the sum below it would yield infinity or
  // NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per second while s runs from 0 to 1, so dt rescales them to the interval.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace sky
