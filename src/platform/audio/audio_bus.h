#pragma once
// The groups of the mix, each with its own gain (the settings expose them): a sound belongs to one.

#include <array>

namespace sky {

enum class AudioBus { Music = 0, Interface = 1, Aircraft = 2, Voice = 3, Effects = 4 };
inline constexpr int kAudioBusCount = 5;

// The mix's levels, measured on the game's own clips (all peak-normalised to -1 dBFS): the
// interface click and the pilot lines stand clearly over the menu music and a full-power engine.
inline constexpr std::array<float, kAudioBusCount> kDefaultBusGains = {
    0.5f,   // Music: 14 dB under the click
    1.0f,   // Interface
    0.28f,  // Aircraft: a full-power engine with its wind stays about 8 dB under the click
    1.0f,   // Voice
    0.8f,   // Effects: explosions and crashes
};

}  // namespace sky
