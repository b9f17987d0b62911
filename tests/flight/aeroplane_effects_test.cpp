// Aircraft effects: engine and wind sound, propeller blur, control surfaces, jet and boost exhaust.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "flight/aeroplane_audio.h"
#include "flight/aeroplane_control_surface_animator.h"
#include "flight/aeroplane_parent.h"
#include "flight/aeroplane_propeller_animator.h"
#include "flight/aircraft_effects_setup.h"
#include "flight/boost_particles.h"
#include "flight/jet_particle_effect.h"
#include "flight/plane_audio_mute.h"
#include "platform/render/mesh_renderer.h"
#include "support/flight/flight_test_world.h"
#include "support/log_capture.h"

namespace sky::test {
namespace {

// Checks the aircraft effects in three ways. Static functions are called with tables of inputs and
// expected values, with no scene. Two fixtures hang an aircraft in the air, attach effect
// components, set the driver's inputs, step frames and read the results from renderers, particles
// and sound sources. The last tests run the setup function and examine the generated blur
// textures. Component fields have to be filled in while the construction scope is open.
TEST(PropellerBlurStage, FollowsTheThrottleBetweenStartAndEnd) {
  struct Case {
    float throttle, start, end;
    int textures, stage;
  };
  const Case cases[] = {
      {0.0f, 0.25f, 0.5f, 3, 0},   {0.25f, 0.25f, 0.5f, 3, 0}, {0.3f, 0.25f, 0.5f, 3, 0},
      {0.375f, 0.25f, 0.5f, 3, 1}, {0.5f, 0.25f, 0.5f, 3, 2},  {1.0f, 0.25f, 0.5f, 3, 2},
      {0.45f, 0.25f, 0.5f, 5, 3},  // four steps across the band
      {0.6f, 0.5f, 0.5f, 3, 0},    // start equal to end: no division, no blur
      {0.9f, 0.25f, 0.5f, 0, 0},   // no blur textures: never an index before the first
      {0.9f, 0.25f, 0.5f, 1, 0},
  };
  for (const Case& c : cases) {
    // The share of the band crossed is scaled by the texture count less one. Throttle 0.375 in
    // 0.25..0.5 is half way, so three textures give 0.5 * 2 = stage 1; 0.45 is 0.8 of the way, and
    // five textures give 0.8 * 4 = 3.2, stage 3.
    EXPECT_EQ(AeroplanePropellerAnimator::BlurStage(c.throttle, c.start, c.end, c.textures), c.stage)
        << "throttle " << c.throttle << ", band " << c.start << ".." << c.end << ", " << c.textures
        << " textures";
  }
}

TEST(AeroplaneAudioRules, EngineAndWindPitchAndVolume) {
  struct Case {
    const char* what;
    float power, maxPower, forwardSpeed, bodySpeed;
    float enginePitch, engineVolume, windPitch, windVolume;
  };
  // Defaults: engine pitch 0.4..2 plus 0.002 per unit of speed, master volumes 0.5, wind full at 100.
  const Case cases[] = {
      {"at rest", 0, 40, 0, 0, 0.4f, 0.0f, 0.2f, 0.0f},
      {"half power: full engine volume", 20, 40, 50, 50, 1.2f + 0.1f, 1.0f, 0.2f + 0.2f, 0.25f},
      {"quarter power", 10, 40, 0, 0, 0.8f, 0.5f, 0.2f, 0.0f},
      {"boost above the maximum", 140, 40, 100, 250, 2.0f + 0.2f, 1.0f, 0.2f + 1.0f, 0.5f},
      {"no maximum power", 10, 0, 0, 0, 0.4f, 0.0f, 0.2f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Half power gives 0.4 + 0.5 * 1.6 = 1.2, and 50 units of speed add 0.1. Power of 140 out of
    // 40 stops at the top pitch of 2, but the speed share is added after that limit, so the result
    // is 2.2.
    EXPECT_NEAR(AeroplaneAudio::EnginePitch(0.4f, 2.0f, c.power, c.maxPower, c.forwardSpeed, 0.002f),
                c.enginePitch, 1e-5);
    // The last argument acts as the share of power at which the engine reaches full volume: 10 of
    // 40 gives 0.25 / 0.5 = 0.5, and 20 of 40 gives 1. More power keeps it at 1.
    EXPECT_NEAR(AeroplaneAudio::EngineVolume(c.power, c.maxPower, 0.5f), c.engineVolume, 1e-5);
    EXPECT_NEAR(AeroplaneAudio::WindPitch(0.2f, 0.004f, c.bodySpeed), c.windPitch, 1e-5);
    // Here the last argument scales the result instead: 50 of 100 gives 0.5 * 0.5 = 0.25, and at
    // 250 the speed share stops at 1, which leaves 0.5.
    EXPECT_NEAR(AeroplaneAudio::WindVolume(c.bodySpeed, 100.0f, 0.5f), c.windVolume, 1e-5);
  }
  EXPECT_EQ(AeroplaneAudio::EngineVolume(10.0f, 40.0f, 0.0f), 0.0f);
  EXPECT_EQ(AeroplaneAudio::WindVolume(50.0f, 0.0f, 0.5f), 0.0f);
}

TEST(JetExhaust, GrowsWithTheThrottleFromThirtyPercentAtIdle) {
  const glm::vec4 full{1.0f, 0.6f, 0.2f, 1.0f};
  const glm::vec4 idle{0.2f, 0.2f, 0.2f, 0.0f};
  struct Case {
    float throttle, lifetime, size;
    glm::vec4 colour;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.6f, idle},  {0.5f, 1.0f, 1.3f, {0.6f, 0.4f, 0.2f, 0.5f}},
      {1.0f, 2.0f, 2.0f, full},  {1.5f, 2.0f, 2.0f, full},  // clamped
      {-0.5f, 0.0f, 0.6f, idle},                            // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throttle);
    // At half throttle the lifetime is 2 * 0.5 = 1, the size is 2 * (0.3 + 0.7 * 0.5) = 1.3 and
    // the colour lies midway between idle and full, so red is (0.2 + 1.0) / 2 = 0.6.
    const auto exhaust = JetParticleEffect::ExhaustAt(c.throttle, 2.0f, 2.0f, full, idle);
    EXPECT_NEAR(exhaust.startLifetime, c.lifetime, 1e-5);
    EXPECT_NEAR(exhaust.startSize, c.size, 1e-5);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(exhaust.startColor[i], c.colour[i], 1e-5) << "channel " << i;
  }
}

TEST(ControlSurfaceDeflection, EachTypeTurnsAboutItsAxisWithItsInput) {
  using Type = AeroplaneControlSurfaceAnimator::ControlSurface::Type;
  struct Case {
    Type type;
    float roll, pitch, yaw;
    glm::vec3 axis;
    float degrees;
  };
  // For the first three types the inputs that should be ignored are non-zero, so a value from the
  // wrong axis shows up. The two ruddervators mix yaw and pitch: 20 * (1 - 0.25) = 15 for the
  // negative one and 20 * (1 + 0.25) = 25 for the positive one.
  const Case cases[] = {
      {Type::Aileron, 1.0f, 0.5f, 0.5f, {1, 0, 0}, 20.0f},
      {Type::Elevator, 0.5f, 1.0f, 0.5f, {1, 0, 0}, -20.0f},
      {Type::Rudder, 0.5f, 0.5f, -1.0f, {0, 1, 0}, -20.0f},
      {Type::RuddervatorNegative, 0.0f, 0.25f, 1.0f, {0, 0, 1}, 15.0f},
      {Type::RuddervatorPositive, 0.0f, 0.25f, 1.0f, {0, 0, 1}, 25.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const glm::quat got = AeroplaneControlSurfaceAnimator::Deflection(c.type, 20.0f, c.roll, c.pitch, c.yaw);
    const glm::quat want = glm::angleAxis(glm::radians(c.degrees), c.axis);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-5);
  }
}

// A game manager's mute switch, as the audio sees it.
class MuteSwitch : public Component, public PlaneAudioMute {
public:
  bool muted = false;
  bool onceRun = false;
  bool IsPlanesAudioMuted() const override { return muted; }
  // Reading the flag also clears it, so a request is acted on once; a second call returns false
  // until a test sets it again.
  bool TakeMutePlanesAudioOnceRun() override { return std::exchange(onceRun, false); }
};

// The test aircraft hung in the air, with a propeller, a jet exhaust and boost exhaust objects.
class AircraftEffects : public ::testing::Test {
protected:
  // The driver is a reference obtained from the world, so `flight` has to stay declared above
  // `driver`: members are constructed in declaration order.
  AircraftEffects() : driver(flight.HoldForModelTest({0, 500, 0})) {
    Runtime::Construction building(flight.GetRuntime());  // created once their fields are set
    Entity& root = flight.Aircraft();
    Scene& scene = flight.GetScene();
    flight.Plane().m_ThrottleChangeSpeed = 100.0f;  // reach the asked throttle within a step

    Entity& model = scene.CreateEntity("Propeller");
    model.SetParent(&root, false);
    modelRenderer = &model.AddComponent<MeshRenderer>();
    // Left without a parent, unlike the propeller: the animator is expected to attach the disc
    // itself, and the full-throttle test checks that.
    Entity& blur = scene.CreateEntity("PropellerBlur");
    blurRenderer = &blur.AddComponent<MeshRenderer>();
    for (int i = 0; i < 3; ++i) textures.push_back(std::make_shared<Texture>());
    propeller = &root.AddComponent<AeroplanePropellerAnimator>();
    propeller->m_PropellorModel = model;
    propeller->m_PropellorBlur = blur;
    propeller->m_PropellorBlurTextures = textures;

    Entity& jetObject = scene.CreateEntity("JetExhaust");
    jetObject.SetParent(&model, false);
    exhaust = &jetObject.AddComponent<ParticleEffect>();
    // These are the full-throttle values the jet effect works from, so they are set before the
    // scope ends. At idle the size falls to 1.0 * 0.3 and the lifetime to zero.
    exhaust->startLifetime = 2.0f;
    exhaust->startSize = 1.0f;
    jetObject.AddComponent<JetParticleEffect>();

    Entity& normal = scene.CreateEntity("ExhaustEffect");
    Entity& boost = scene.CreateEntity("BoostEffect");
    BoostParticles& boostParticles = root.AddComponent<BoostParticles>();
    boostParticles.SimpleParticlesObjs = {normal};
    boostParticles.BoostParticlesObjs = {boost};
    normalExhaust = normal;
    boostExhaust = boost;
  }

  // The first value is an input that moves the throttle, not the throttle itself: -1 closes it and
  // 1 opens it. Ten frames are enough for it to arrive because of the raised change speed. Leaving
  // out `boost` switches boost off.
  void FlyAt(float throttleInput, float boost = 0.0f) {
    driver.throttle = throttleInput;
    driver.boost = boost;
    flight.StepFrames(10);
  }

  FlightTestWorld flight;
  FlightDriver& driver;
  MeshRenderer* modelRenderer = nullptr;
  MeshRenderer* blurRenderer = nullptr;
  std::vector<TexturePtr> textures;
  AeroplanePropellerAnimator* propeller = nullptr;
  ParticleEffect* exhaust = nullptr;
  Ref<Entity> normalExhaust, boostExhaust;
};

TEST_F(AircraftEffects, AtZeroThrottleThePropellerStandsSolidAndTheExhaustIsSmallAndDead) {
  const glm::quat before = propeller->m_PropellorModel->GetTransform().localRotation;
  FlyAt(0.0f);
  EXPECT_EQ(flight.Plane().Throttle(), 0.0f);
  EXPECT_NEAR(std::abs(glm::dot(propeller->m_PropellorModel->GetTransform().localRotation, before)), 1.0f,
              1e-6);
  EXPECT_EQ(propeller->m_PropellorBlurState, 0);
  EXPECT_TRUE(modelRenderer->Enabled());
  EXPECT_FALSE(blurRenderer->Enabled());
  EXPECT_EQ(exhaust->startLifetime, 0.0f);
  EXPECT_NEAR(exhaust->startSize, 0.3f, 1e-6);
}

TEST_F(AircraftEffects, AtFullThrottleTheBlurDiscSpinsWithTheStrongestTexture) {
  FlyAt(1.0f);
  ASSERT_EQ(flight.Plane().Throttle(), 1.0f);
  EXPECT_EQ(propeller->m_PropellorBlurState, 2);
  EXPECT_FALSE(modelRenderer->Enabled());
  EXPECT_TRUE(blurRenderer->Enabled());
  EXPECT_EQ(blurRenderer->MaterialInstance().mainTexture, textures[2]);
  // The disc was made a child of the propeller so it turns with it.
  EXPECT_EQ(blurRenderer->GetEntity().Parent(), &modelRenderer->GetEntity());
  // One more frame of 1/60 s at 1 rpm turns the propeller by 1 degree about its forward axis.
  propeller->m_MaxRpm = 1.0f;
  const glm::quat before = propeller->m_PropellorModel->GetTransform().localRotation;
  flight.StepFrames(1);
  // Taking the earlier rotation off from the left leaves the turn in the propeller's own frame, so
  // the z axis checked below is its forward axis however the aircraft is facing.
  const glm::quat turn = glm::inverse(before) * propeller->m_PropellorModel->GetTransform().localRotation;
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 1.0f, 1e-3);
  EXPECT_NEAR(glm::axis(turn).z, 1.0f, 1e-3);
  EXPECT_NEAR(exhaust->startLifetime, 2.0f, 1e-5);
  EXPECT_NEAR(exhaust->startSize, 1.0f, 1e-5);

  FlyAt(-1.0f);  // closing the throttle brings the solid propeller back
  EXPECT_EQ(propeller->m_PropellorBlurState, 0);
  EXPECT_TRUE(modelRenderer->Enabled());
  EXPECT_FALSE(blurRenderer->Enabled());
}

TEST_F(AircraftEffects, BoostSwapsTheExhaustObjectsWhateverCameraIsInUse) {
  flight.Plane().selectedCamera = 2;  // not a chase view: the flight model's own boost flame stays
  FlyAt(1.0f, 1.0f);
  EXPECT_FALSE(normalExhaust->ActiveSelf());
  EXPECT_TRUE(boostExhaust->ActiveSelf());
  // The throttle input is the same as in the call before, so the swap back comes from the boost
  // input alone.
  FlyAt(1.0f, 0.0f);
  EXPECT_TRUE(normalExhaust->ActiveSelf());
  EXPECT_FALSE(boostExhaust->ActiveSelf());
}

TEST_F(AircraftEffects, AnExhaustOutsideAnAircraftReportsItAndStaysStill) {
  LogCapture log;
  Entity& loose = flight.GetScene().CreateEntity("LooseExhaust");
  ParticleEffect& particles = loose.AddComponent<ParticleEffect>();
  particles.startLifetime = 2.0f;
  JetParticleEffect& jet = loose.AddComponent<JetParticleEffect>();
  BoostParticles& boost = loose.AddComponent<BoostParticles>();
  FlyAt(0.0f);
  // One report each from the jet and the boost effect; the next check shows that both name the
  // object they sit on.
  EXPECT_EQ(log.Count(kAeroplaneNotFoundError), 2);
  EXPECT_EQ(log.Count("LooseExhaust"), 2);
  EXPECT_FALSE(jet.Enabled());
  EXPECT_FALSE(boost.Enabled());
  // The fixture's own exhaust drops to a lifetime of 0 at this throttle, so an unchanged 2 shows
  // that the disabled effect did not touch the particles.
  EXPECT_EQ(particles.startLifetime, 2.0f);
}

TEST_F(AircraftEffects, ControlSurfacesEaseTowardsTheirDeflection) {
  Entity& aileron = flight.GetScene().CreateEntity("LeftAileron");
  aileron.SetParent(&flight.Aircraft(), false);
  auto& animator = flight.Aircraft().AddComponent<AeroplaneControlSurfaceAnimator>();
  animator.m_ControlSurfaces.push_back({.transform = aileron, .amount = 30.0f});
  driver.roll = 1.0f;
  flight.StepFrames(2);  // the first physics step sets the roll input
  const float early = glm::degrees(glm::angle(aileron.GetTransform().localRotation));
  flight.StepFrames(120);
  const float settled = glm::degrees(glm::angle(aileron.GetTransform().localRotation));
  EXPECT_GT(early, 0.0f);
  // A twelfth of 30 degrees is 2.5, far below this limit, while a surface that jumped straight to
  // its target would exceed it.
  EXPECT_LT(early, 15.0f);  // one frame covers about a twelfth of the way
  // Compared with the roll input the model holds, not with the driver's 1. If each frame closes a
  // twelfth of the gap, 120 frames leave (11/12)^120 of it, about 0.00003, well inside the
  // tolerance.
  EXPECT_NEAR(settled, 30.0f * flight.Plane().RollInput(), 0.5f);
  const glm::vec3 axis = glm::axis(aileron.GetTransform().localRotation);
  EXPECT_NEAR(std::abs(axis.x), 1.0f, 1e-3);
}

class AircraftAudio : public ::testing::Test {
protected:
  AircraftAudio() : driver(flight.HoldForModelTest({0, 500, 0}, {0, 0, 50})) {
    Runtime::Construction building(flight.GetRuntime());  // created once the clips are set
    mute = &flight.GetScene().CreateEntity("GameManager").AddComponent<MuteSwitch>();
    // One second of silence: 44100 zero samples at 44100 per second in one channel. The tests read
    // the state of the sources and not the sound, so both loops can share the clip.
    const AudioClipPtr clip = AudioClip::FromSamples(std::vector<std::int16_t>(44100, 0), 44100, 1);
    flight.Plane().m_ThrottleChangeSpeed = 100.0f;
    audio = &flight.Aircraft().AddComponent<AeroplaneAudio>();
    audio->m_EngineSound = clip;
    audio->m_WindSound = clip;
  }
  // The fixture never sets the two sources itself, so these accessors are for use after a frame
  // has been stepped, as both tests do.
  AudioSource& Engine() { return *audio->m_EngineSoundSource; }
  AudioSource& Wind() { return *audio->m_WindSoundSource; }

  FlightTestWorld flight;
  FlightDriver& driver;
  MuteSwitch* mute = nullptr;
  AeroplaneAudio* audio = nullptr;
};

TEST_F(AircraftAudio, LoopsStartWithTheirDistancesAndFollowTheEngine) {
  flight.StepFrames(1);
  EXPECT_TRUE(Engine().IsPlaying());
  EXPECT_TRUE(Wind().IsPlaying());
  EXPECT_TRUE(Engine().loop && Wind().loop);
  EXPECT_EQ(Engine().minDistance, 50.0f);
  EXPECT_EQ(Engine().maxDistance, 1000.0f);
  EXPECT_EQ(Wind().minDistance, 10.0f);
  EXPECT_EQ(Wind().maxDistance, 100.0f);
  EXPECT_NEAR(Engine().volume, 0.0f, 1e-6);

  driver.throttle = 1.0f;
  flight.StepFrames(10);
  EXPECT_NEAR(Engine().volume, 1.0f, 1e-6);
  EXPECT_GT(Engine().pitch, 2.0f);  // full power plus the forward-speed share
  EXPECT_GT(Wind().volume, 0.0f);
}

TEST_F(AircraftAudio, TheMuteSwitchActsOnlyWhenItsOnceFlagIsSet) {
  mute->muted = true;
  flight.StepFrames(5);
  EXPECT_TRUE(Engine().IsPlaying()) << "muted without the once-flag changes nothing";

  // The flag gates both directions: a change of `muted` takes effect only together with a newly
  // set once-flag, which the audio clears as it acts. Unmuting below therefore needs the flag set
  // a second time.
  mute->onceRun = true;
  flight.StepFrames(1);
  EXPECT_FALSE(Engine().IsPlaying());
  EXPECT_FALSE(Wind().IsPlaying());
  EXPECT_FALSE(mute->onceRun) << "the audio clears the once-flag";

  mute->muted = false;
  flight.StepFrames(5);
  EXPECT_FALSE(Engine().IsPlaying()) << "unmuted without the once-flag stays silent";
  mute->onceRun = true;
  flight.StepFrames(1);
  EXPECT_TRUE(Engine().IsPlaying());
  EXPECT_TRUE(Wind().IsPlaying());
}

TEST(AircraftEffectsSetup, WiresEveryEffectToTheBuiltParts) {
  FlightTestWorld flight;
  Entity& root = flight.Aircraft();
  Scene& scene = flight.GetScene();
  Entity* propeller = nullptr;
  Entity* exhaust = nullptr;
  Entity* boost = nullptr;
  {
    // The scope closes before the first frame runs, so the effects are created with what the setup
    // call has filled in. The pointers are declared outside it because the checks need them
    // afterwards.
    Runtime::Construction building(flight.GetRuntime());
    propeller = &scene.CreateEntity("Propeller", &root);
    propeller->AddComponent<MeshRenderer>();
    Entity& blur = scene.CreateEntity("PropellerBlur", propeller);
    blur.AddComponent<MeshRenderer>();
    exhaust = &scene.CreateEntity("Exhaust", &root);
    exhaust->AddComponent<ParticleEffect>();
    boost = &scene.CreateEntity("Boost", &root);
    AircraftEffectParts parts{
        .propellers = {{propeller, &blur}},
        .blurStages = 4,
        .controlSurfaces = {{.entity = &scene.CreateEntity("Rudder", &root),
                             .type = AircraftEffectParts::SurfaceType::Rudder,
                             .degrees = 25.0f}},
        .exhausts = {{.emitter = exhaust}},
        .boostEffects = {boost},
    };
    AddAircraftEffects(root, parts);
  }
  flight.StepFrames(2);

  auto* audio = root.GetComponent<AeroplaneAudio>();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->m_EngineSound && audio->m_WindSound) << "the clips of the sound manifest load";
  EXPECT_TRUE(audio->m_EngineSoundSource->IsPlaying());
  auto* animator = root.GetComponent<AeroplanePropellerAnimator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->m_PropellorBlurTextures.size(), 4u);
  EXPECT_EQ(animator->m_PropellorBlurState, 0);
  ASSERT_NE(root.GetComponent<AeroplaneControlSurfaceAnimator>(), nullptr);
  EXPECT_EQ(root.GetComponent<AeroplaneControlSurfaceAnimator>()->m_ControlSurfaces.size(), 1u);
  EXPECT_NE(exhaust->GetComponent<JetParticleEffect>(), nullptr);
  EXPECT_TRUE(exhaust->GetComponent<JetParticleEffect>()->Enabled()) << "found the flight model above it";
  EXPECT_TRUE(exhaust->ActiveSelf());
  EXPECT_FALSE(boost->ActiveSelf());
}

TEST(PropellerBlurTextures, EachStageIsStrongerThanTheLast) {
  // Held by reference, as the address comparison needs: a second request for three stages has to
  // return the same vector, not an equal copy.
  const auto& textures = PropellerBlurTextures(3);
  ASSERT_EQ(textures.size(), 3u);
  EXPECT_EQ(&PropellerBlurTextures(3), &textures) << "made once, shared";
  auto coverage = [](const TexturePtr& texture) {
    long sum = 0;
    const auto& pixels = texture->Pixels();
    // Starts at byte 3 and steps by 4, so it adds up the fourth byte of each pixel, which is alpha
    // in RGBA order. The total measures how much of the disc is covered.
    for (std::size_t i = 3; i < pixels.size(); i += 4) sum += pixels[i];
    return sum;
  };
  EXPECT_LT(coverage(textures[0]), coverage(textures[1]));
  EXPECT_LT(coverage(textures[1]), coverage(textures[2]));
}

}  // namespace
}  // namespace sky::test
