/*
 * Keeps two looping sources on the aircraft, engine and wind, and retunes them every frame.
 * OnCreate adds both through AddLoop, sets their levels once and only then starts them; after that
 * OnFrame repeats UpdateAudio. That method first applies a pending mute change, then feeds engine
 * power and speed to the static formulas, whose results go into pitch and volume.
 */
#include "flight/aeroplane_audio.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "flight/flight_links.h"
#include "flight/plane_audio_mute.h"
#include "platform/scene/entity.h"

namespace sky {

// Only the power part is clamped; the speed term adds on top without a limit. Pitches 0.4 to 2 at
// half power give 1.2, and speed 50 times 0.002 makes it 1.3. A maximum power of 0 counts as no
// power, which avoids the division.
float AeroplaneAudio::EnginePitch(float minPitch, float maxPitch, float enginePower, float maxEnginePower,
                                  float forwardSpeed, float fwdSpeedMultiplier) {
  const float power = maxEnginePower != 0.0f ? std::clamp(enginePower / maxEnginePower, 0.0f, 1.0f) : 0.0f;
  return minPitch + (maxPitch - minPitch) * power + forwardSpeed * fwdSpeedMultiplier;
}

float AeroplaneAudio::EngineVolume(float enginePower, float maxEnginePower, float masterVolume) {
  const float divisor = maxEnginePower * masterVolume;
  return divisor != 0.0f ? std::clamp(enginePower / divisor, 0.0f, 1.0f) : 0.0f;
}

float AeroplaneAudio::WindPitch(float basePitch, float speedPitchFactor, float speed) {
  return basePitch + speed * speedPitchFactor;
}

// Speed 50 with a maximum of 100 gives half the master volume; above 100 it stays at the master
// volume.
float AeroplaneAudio::WindVolume(float speed, float maxSpeedVolume, float masterVolume) {
  if (maxSpeedVolume == 0.0f) return 0.0f;
  return std::clamp(speed / maxSpeedVolume, 0.0f, 1.0f) * masterVolume;
}

void AeroplaneAudio::OnCreate() {
  m_Plane = GetEntity().GetComponent<AeroplaneController>();
  m_Body = GetEntity().GetComponent<RigidBody>();

  const AdvancedSetttings& s = m_AdvancedSetttings;
  AudioSource& engine =
      AddLoop(m_EngineSound, s.engineMinDistance, s.engineMaxDistance, s.engineDopplerLevel);
  m_EngineSoundSource = engine;
  AudioSource& wind = AddLoop(m_WindSound, s.windMinDistance, s.windMaxDistance, s.windDopplerLevel);
  m_WindSoundSource = wind;

  // Set pitch and volume before the first sample is heard.
  UpdateAudio();
  engine.Play();
  wind.Play();
}

void AeroplaneAudio::OnFrame() { UpdateAudio(); }

AudioSource& AeroplaneAudio::AddLoop(const AudioClipPtr& clip, float minDistance, float maxDistance,
                                     float dopplerLevel) {
  AudioSource& player = GetEntity().AddComponent<AudioSource>();
  // OnCreate calls Play itself once pitch and volume are set, so the source must not start on its
  // own.
  player.playOnCreate = false;
  player.clip = clip;
  player.minDistance = minDistance;
  player.maxDistance = maxDistance;
  player.loop = true;
  player.dopplerLevel = dopplerLevel;
  player.bus = AudioBus::Aircraft;
  return player;
}

void AeroplaneAudio::UpdateAudio() {
  if (auto gameManager = Find<PlaneAudioMute>(); gameManager && gameManager->TakeMutePlanesAudioOnceRun()) {
    const bool muted = gameManager->IsPlanesAudioMuted();
    for (const Ref<AudioSource>& player : {m_EngineSoundSource, m_WindSoundSource}) {
      if (!player) continue;
      if (muted) {
        player->Stop();
      } else {
        // Pitch and volume go on being updated while muted, so a restarted loop comes back at the
        // current engine and wind levels.
        player->Play();
      }
    }
  }

  const AeroplaneController* plane = m_Plane.Get();
  if (AudioSource* engine = m_EngineSoundSource.Get(); plane && engine) {
    const float power = plane->EnginePower();
    const float maxPower = plane->MaxEnginePower();
    engine->pitch = EnginePitch(m_EngineMinThrottlePitch, m_EngineMaxThrottlePitch, power, maxPower,
                                plane->ForwardSpeed(), m_EngineFwdSpeedMultiplier);
    engine->volume = EngineVolume(power, maxPower, m_AdvancedSetttings.engineMasterVolume);
  }
  const RigidBody* body = m_Body.Get();
  if (AudioSource* wind = m_WindSoundSource.Get(); body && wind) {
    // Speed in any direction counts here, so a falling or slipping aircraft makes wind noise too;
    // the engine pitch uses forward speed alone.
    const float speed = glm::length(body->Velocity());
    wind->pitch = WindPitch(m_WindBasePitch, m_WindSpeedPitchFactor, speed);
    wind->volume = WindVolume(speed, m_WindMaxSpeedVolume, m_AdvancedSetttings.windMasterVolume);
  }
}

}  // namespace sky
