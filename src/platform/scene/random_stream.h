#pragma once
// A stream of random numbers of its own for one part of the game, seeded from the system at start
// when a player plays, with one fixed seed in headless runs (SeedRandomStreams), and by tests and
// replays for repeatable runs. Each part names its stream with a tag type, so that seeding or
// drawing from one stream never moves another.

#include <mutex>
#include <optional>
#include <random>
#include <vector>

namespace sky {

// Seeds every stream of the process with `seed`, and every stream first used later too, so that a
// run started this way draws the same numbers every time (headless runs do it as they start).
inline void SeedRandomStreams(unsigned seed);

namespace random_stream_detail {

struct Streams {
  std::mutex mutex;
  std::vector<std::mt19937*> all;
  std::optional<unsigned> seed;  // set by SeedRandomStreams; the system's seed until then
};
inline Streams& AllStreams() {
  static Streams streams;
  return streams;
}

struct Stream {
  std::mt19937 generator;
  Stream() {
    Streams& streams = AllStreams();
    std::lock_guard lock(streams.mutex);
    generator.seed(streams.seed ? *streams.seed : std::random_device{}());
    streams.all.push_back(&generator);
  }
};

}  // namespace random_stream_detail

template <class Tag>
std::mt19937& RandomStream() {
  static random_stream_detail::Stream stream;
  return stream.generator;
}

inline void SeedRandomStreams(unsigned seed) {
  random_stream_detail::Streams& streams = random_stream_detail::AllStreams();
  std::lock_guard lock(streams.mutex);
  streams.seed = seed;
  for (std::mt19937* generator : streams.all) generator->seed(seed);
}

}  // namespace sky
