#pragma once
// The random numbers of every subsystem the game owns (flight, level play, camera shake, story,
// sound, rewards, menus): every random stream of the process, seeded together for tests. A test
// executable that links sky_test_game_random also has them all seeded with kTestSeed before each
// test, so a test that runs the game draws the same numbers on every run, whatever ran before it.

namespace sky::test {

inline constexpr unsigned kTestSeed = 1;

void SeedGameRandom(unsigned seed);

}  // namespace sky::test
