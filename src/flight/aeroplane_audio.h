#pragma once
// Engine and wind sound of an aircraft, on the aircraft's root next to its flight model and rigid
// body. When created it adds two looping 3D players to the aircraft and starts them; each frame
// the engine's pitch and volume follow the engine power and forward speed, the wind's follow the
// body's speed. The game manager's mute switch stops and restarts both (see PlaneAudioMute).
#include "flight/aeroplane_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace sky {

// Distances (world units), Doppler levels and master volumes (0..1) of the two players.
struct AdvancedSetttings {
  float engineMinDistance = 50.0f;
  float engineMaxDistance = 1000.0f;
  float engineDopplerLevel = 1.0f;
  float engineMasterVolume = 0.5f;  // the engine reaches full volume at this share of max power
  float windMinDistance = 10.0f;
  float windMaxDistance = 100.0f;
  float windDopplerLevel = 1.0f;
  float windMasterVolume = 0.5f;
};

class AeroplaneAudio : public Component {
public:
  // ---- Scene values ----
  AudioClipPtr m_EngineSound;
  float m_EngineMinThrottlePitch = 0.4f;      // pitch at zero engine power
  float m_EngineMaxThrottlePitch = 2.0f;      // pitch at maximum engine power
  float m_EngineFwdSpeedMultiplier = 0.002f;  // pitch added per unit of forward speed
  AudioClipPtr m_WindSound;
  float m_WindBasePitch = 0.2f;           // pitch at rest
  float m_WindSpeedPitchFactor = 0.004f;  // pitch added per unit of speed
  float m_WindMaxSpeedVolume = 100.0f;    // speed at which the wind is at its master volume
  AdvancedSetttings m_AdvancedSetttings;

  // ---- Made when created ----
  Ref<AudioSource> m_EngineSoundSource;
  Ref<AudioSource> m_WindSoundSource;

  // ---- The rules, apart from the players (zero divisors give 0) ----
  static float EnginePitch(float minPitch, float maxPitch, float enginePower, float maxEnginePower,
                           float forwardSpeed, float fwdSpeedMultiplier);
  static float EngineVolume(float enginePower, float maxEnginePower, float masterVolume);
  static float WindPitch(float basePitch, float speedPitchFactor, float speed);
  static float WindVolume(float speed, float maxSpeedVolume, float masterVolume);

  void OnCreate() override;
  void OnFrame() override;

private:
  // A looping 3D player on this object, stopped until UpdateAudio has set its pitch and volume.
  AudioSource& AddLoop(const AudioClipPtr& clip, float minDistance, float maxDistance, float dopplerLevel);
  void UpdateAudio();

  Ref<AeroplaneController> m_Plane;
  Ref<RigidBody> m_Body;
};

}  // namespace sky
