/*
 * Keeps one Mersenne Twister, created on first use and seeded from random_device.
 */
#include "camera/camera_random.h"

namespace sky {

std::mt19937& CameraRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void SeedCameraRandom(unsigned seed) { CameraRandom().seed(seed); }

}  // namespace sky
