/*
 * Turns a level's story data into entities under the level root: hints, a spoken briefing,
 * completion shots, the pacing of opponents and ground hazards. AddLevelStory is the way in and
 * needs a LevelManager whose checkpoints, opponents and countdown are already set, because the
 * builders read them and then hook the briefing and the shots into that manager. Places come as
 * points between two rings, which SpotOf turns into a position and a level heading. The set pieces
 * are built switched off, and the components at the end do their work at run time, when a volume
 * is entered or an entity is enabled.
 */
#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/aircraft_builder.h"
#include "content/level_builder.h"
#include "content/story_builder.h"
#include "content/story_models.h"
#include "content/ui_style.h"
#include "flight/explosion_effect.h"
#include "flight/rocket.h"
#include "gameplay/explosion_with_delay.h"
#include "gameplay/homing_missile.h"
#include "gameplay/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/dolly_cart.h"
#include "platform/camera/dolly_track.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/collider.h"
#include "platform/render/letterbox_bars.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "story/cutscene_dolly_cart.h"
#include "story/cutscene_manager.h"
#include "story/dolly_speed_manager.h"
#include "story/level_complete_cutscene.h"
#include "story/object_position_checker.h"
#include "story/onboarding_start_stop_trigger.h"
#include "story/typewriter_effect.h"

namespace sky {
namespace {

// A point of the course and the way it runs there (horizontal, unit).
struct CourseSpot {
  glm::vec3 position{0.0f};
  // Kept at +z when the two ends of a leg lie over each other, so code that builds a frame from it
  // still gets a horizontal unit vector.
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// An unset reference counts as the world origin, so a level without a start point still yields a
// first leg, running from the origin to the first ring.
glm::vec3 PositionOf(const Ref<Entity>& e) { return e ? e->GetTransform().Position() : glm::vec3(0.0f); }

// Interpolates along one leg of the course. With afterRing 2 and along 0.25 the spot is a quarter
// of the way from CheckPoints[2] to CheckPoints[3]; with afterRing -1 the leg starts at
// levelStartPoint. The manager must have at least one checkpoint, or the clamp's bounds would
// cross.
CourseSpot SpotOf(const LevelManager& level, const CoursePoint& at) {
  const int count = static_cast<int>(level.CheckPoints.size());
  // The upper bound is count - 2 because the leg's far end is read at from + 1. With five rings
  // the last leg is 3 to 4, and a larger afterRing falls back to it.
  const int from = std::clamp(at.afterRing, -1, count - 2);
  const glm::vec3 a = from < 0 ? PositionOf(level.levelStartPoint) : PositionOf(level.CheckPoints[from]);
  const glm::vec3 b = PositionOf(level.CheckPoints[from + 1]);
  glm::vec3 flat = b - a;
  flat.y = 0.0f;
  CourseSpot spot;
  // The position keeps the height difference between the rings, while the direction is taken from
  // the flattened leg. `along` is not clamped here, so callers that subtract from it limit it
  // themselves.
  spot.position = a + (b - a) * at.along;
  if (glm::length(flat) > 1e-3f) spot.direction = glm::normalize(flat);
  return spot;
}

// Turns an entity's +z onto `direction`, left-handed. The direction must be a unit vector and must
// not point straight up or down, since the right axis comes from a cross product with world up.
glm::quat Facing(const glm::vec3& direction) {
  return glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f));
}

// A hint goes one of two ways: on the level root, to start after a delay, or into a box on the
// course, to start when the box is entered.
void AddHints(Scene& scene, Entity& level, const LevelManager& manager, const LevelStory& story) {
  Entity* volumes = nullptr;
  int index = 0;
  for (const HintPlacement& hint : story.hints) {
    if (hint.onRoot) {
      auto& trigger = level.AddComponent<OnboardingStartStopTrigger>();
      trigger.onBoardingType = hint.kind;
      trigger.AutoStartDelay = hint.delay;
      trigger.SetEnabled(false);  // the level manager enables it when play starts
      continue;
    }
    // The group is made on the first placed hint, so a level with only root hints gets no empty
    // "Hints" entity.
    if (!volumes) volumes = &scene.CreateEntity("Hints", &level);
    const CourseSpot spot = SpotOf(manager, hint.at);
    Entity& volume = scene.CreateEntity("Hint " + std::to_string(index++), volumes);
    // A course position is used as a local one, which is right only while the level root and the
    // group stay at the origin, unturned and unscaled. The briefing, shots, cues and hazards are
    // placed on the same terms.
    volume.GetTransform().localPosition = spot.position;
    volume.GetTransform().localRotation = Facing(spot.direction);
    volume.SetLayer(2);
    volume.AddComponent<BoxCollider>(BoxColliderDesc{.size = hint.size, .isTrigger = true});
    auto& trigger = volume.AddComponent<OnboardingStartStopTrigger>();
    trigger.startType = OnboardingStartStopTrigger::StartType::StartByTrigger;
    trigger.onBoardingType = hint.kind;
  }
}

constexpr glm::vec4 kControllerName{0.55f, 0.78f, 1.0f, 1.0f};

// A speech panel over the HUD's dialogue box: who speaks, the typed line and its continue mark.
TypewriterEffect& SpeechPanel(Entity& canvas, const std::string& name, const std::string& speaker,
                              const glm::vec4& nameColour) {
  using namespace ui_style;
  Entity& panel = Box(canvas, name, {-90.0f, 170.0f}, {1240.0f, 240.0f}, {0.5f, 0.0f});
  Label(panel, "Speaker", speaker, {-470.0f, 85.0f}, {300.0f, 56.0f}, kBodySize, nameColour,
        TextAlign::MiddleLeft, true);
  Text& line =
      Label(panel, "Text", "", {0.0f, -20.0f}, {1240.0f, 150.0f}, kBodySize, kText, TextAlign::UpperLeft);
  line.bestFit = false;
  Text& more = Label(panel, "More", "\u203a\u203a", {590.0f, -90.0f}, {60.0f, 60.0f}, kHeadingSize, kAccent,
                     TextAlign::MiddleCenter, true);
  more.bestFit = false;
  more.GetEntity().SetActive(false);
  auto& typewriter = panel.AddComponent<TypewriterEffect>();
  typewriter.TextObj = &line;
  typewriter.skipButton = &more.GetEntity();
  // Starts hidden. AddDialogue hands this entity to the cutscene as the Panel of the lines its
  // speaker says.
  panel.SetActive(false);
  return typewriter;
}

// The pilot and the controller face each other a little towards the camera, on the apron.
void AddBriefing(Scene& scene, Entity& intro, const StoryData& data, Entity*& controller, Entity*& pilot) {
  // AddDialogue finds this entity again by the name "Briefing" to switch it off before a
  // countdown, so the two strings must match. Figures, camera and look-at point are its children,
  // and briefingHeading therefore turns the whole scene without changing the framing.
  Entity& set = scene.CreateEntity("Briefing", &intro);
  set.GetTransform().localPosition = data.briefingPosition;
  set.GetTransform().localRotation = Transform::FromEuler({0.0f, data.briefingHeading, 0.0f});
  // Either figure can come back null when its model is unknown; the dialogue lines are then built
  // with a null model.
  controller = BuildFigure(scene, set, "controller", {-1.1f, 0.0f, 0.0f}, 40.0f);
  pilot = BuildFigure(scene, set, "pilot", {1.1f, 0.0f, 0.0f}, -40.0f);
  Entity& view = scene.CreateEntity("Camera", &set);
  view.GetTransform().localPosition = {0.5f, 2.3f, 7.8f};
  auto& camera = view.AddComponent<VirtualCamera>();
  camera.priority = 30;  // over the aircraft's cameras and a race's countdown view
  camera.lens.fieldOfView = 40.0f;
  Entity& target = scene.CreateEntity("LookAt", &set);
  target.GetTransform().localPosition = {0.0f, 0.55f, 0.0f};
  camera.lookAt = &target;
}

// Builds the briefing under one inactive "Intro" entity and makes it the level's cutscene. A
// countdown that held that place before is not lost: it is chained on as the briefing's closing
// event.
void AddDialogue(Scene& scene, Entity& level, LevelManager& manager, const LevelStory& story,
                 const StoryData& data) {
  Entity& intro = scene.CreateEntity("Intro", &level);
  Entity* controllerFigure = nullptr;
  Entity* pilotFigure = nullptr;
  AddBriefing(scene, intro, data, controllerFigure, pilotFigure);
  Entity& speech = ui_style::Canvas(scene, "Speech", 26);
  // The canvas is moved under the intro so that switching the intro off hides the panels with it.
  speech.SetParent(&intro, false);
  TypewriterEffect& controllerPanel = SpeechPanel(speech, "ControllerPanel", "TOWER", kControllerName);
  TypewriterEffect& pilotPanel = SpeechPanel(speech, "PilotPanel", "PILOT", ui_style::kAccent);

  auto& cutscene = intro.AddComponent<CutsceneManager>();
  auto& voice = scene.CreateEntity("Voice", &intro).AddComponent<AudioSource>();
  voice.playOnCreate = false;
  voice.spatial = false;
  voice.loop = false;
  voice.bus = AudioBus::Voice;
  cutscene.VoiceSource = voice;
  for (const DialogueLine& line : story.dialogue) {
    // The speaker picks both the panel and the figure, so one panel per speaker serves all of that
    // speaker's lines.
    const bool byPilot = line.speaker == DialogueLine::Speaker::Pilot;
    CutsceneManager::DialogData data;
    data.DialogText = line.text;
    data.Panel = &(byPilot ? pilotPanel : controllerPanel).GetEntity();
    data.model = byPilot ? pilotFigure : controllerFigure;
    // A line without a clip name keeps the default VoiceClip, and no load is tried for it.
    if (!line.clip.empty()) data.VoiceClip = AudioClip::TryLoad(line.clip);
    data.PlayAffarmativeSoundAtTheEnd = line.ack.has_value();
    if (line.ack) data.pilotAffarmativeSounds = *line.ack;
    cutscene.Dialogues.push_back(data);
  }
  // The old cutscene has to be read here, before manager.Cutscene is overwritten below; otherwise
  // the briefing would chain to itself.
  if (Entity* countdown = manager.Cutscene.Get()) {
    // A race counts down once the briefing is over: the countdown's view takes over from the
    // briefing's, and the countdown starts the level.
    Ref<Entity> next = countdown, briefing = intro.FindChild("Briefing"), panels = &speech;
    // Each captured reference is tested before use. The set and the panels are switched off rather
    // than the intro itself, which carries the CutsceneManager that holds this event.
    cutscene.m_MyEvent.push_back([next, briefing, panels] {
      if (briefing) briefing->SetActive(false);
      if (panels) panels->SetActive(false);
      if (next) next->SetActive(true);
    });
  }
  intro.SetActive(false);
  manager.Cutscene = &intro;
}

// One completion shot after the finish: the level's aircraft flying a track from the finish on,
// watched by a camera beside it, under letterbox bars.
Entity& AddShot(Scene& scene, Entity& parent, const LevelManager& manager, const CinematicShot& shot,
                int index) {
  const int last = static_cast<int>(manager.CheckPoints.size()) - 1;
  // Asking for the end of the leg before the last ring gives the last ring's position with the
  // heading of the final approach. With a single ring, last is 0 and the leg is the one from the
  // start point.
  const CourseSpot spot = SpotOf(manager, {last - 1, 1.0f});
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  const glm::vec3 ahead = spot.direction;
  // With y up and the course along +z this cross product gives +x. It can't be zero, because the
  // spot's direction is horizontal.
  const glm::vec3 right = glm::normalize(glm::cross(up, ahead));
  // The distance covered at shot.speed in shot.seconds, which scales the track. At speed 100 for 6
  // seconds it is 600; the flyby's last waypoint is then about 690 from its first in a straight
  // line, so the track is longer than the distance flown.
  const float length = shot.speed * shot.seconds;
  const glm::vec3 from = spot.position + up * 25.0f;  // clear of a runway finish's ground

  Entity& cinematic = scene.CreateEntity("Cinematic " + std::to_string(index), &parent);
  Entity& trackEntity = scene.CreateEntity("Track", &cinematic);
  auto& track = trackEntity.AddComponent<DollyTrack>();
  Entity& view = scene.CreateEntity("Camera", &cinematic);
  if (shot.kind == CinematicShot::Kind::Flyby) {
    // A climbing turn away to the right, seen from beside the first part of it.
    track.waypoints = {{from, 0.0f},
                       {from + ahead * (length * 0.35f) + up * 15.0f + right * 30.0f, -20.0f},
                       {from + ahead * (length * 0.7f) + up * 60.0f + right * 140.0f, -35.0f},
                       {from + ahead * length + up * 120.0f + right * 320.0f, -25.0f}};
    view.GetTransform().localPosition = from + ahead * (length * 0.3f) - right * 70.0f + up * 10.0f;
  } else {
    // Straight up into the sky, seen from behind and below.
    track.waypoints = {{from, 0.0f},
                       {from + ahead * (length * 0.45f) + up * (length * 0.15f), 0.0f},
                       {from + ahead * (length * 0.7f) + up * (length * 0.45f), 15.0f},
                       {from + ahead * (length * 0.8f) + up * length * 0.8f, 40.0f}};
    view.GetTransform().localPosition = from - ahead * 35.0f - up * 6.0f + right * 12.0f;
  }
  Entity& plane = scene.CreateEntity("Plane", &cinematic);
  // Without a model the plane entity stays empty, but the shot is still built with its cart,
  // camera and bars.
  if (const data::AircraftModel* model =
          SharedAircraftModelOrFirst(manager.levelDetails.GameplayAirplane, "story")) {
    BuildAircraftModel(scene, plane, *model, model->livery);
  }
  plane.AddComponent<CutsceneDollyCart>();
  auto& cart = plane.AddComponent<DollyCart>();
  cart.updateMethod = DollyCart::UpdateMethod::Frame;
  // The cart stays off and gets no track here; the track and the plane are handed to the
  // LevelCompleteCutscene below instead.
  cart.SetEnabled(false);
  auto& camera = view.AddComponent<VirtualCamera>();
  // Above the briefing camera's 30. The view is also inactive until the cutscene needs it, so this
  // priority does not count during play.
  camera.priority = 40;
  camera.lookAt = &plane;
  camera.lens.fieldOfView = 45.0f;
  view.SetActive(false);
  Entity& bars = scene.CreateEntity("Bars", &cinematic);
  bars.AddComponent<LetterboxBars>();
  bars.SetActive(false);

  auto& cutscene = cinematic.AddComponent<LevelCompleteCutscene>();
  cutscene.Plane = &plane;
  cutscene.DollyTrack = &track;
  cutscene.ToBeEnabledCamera = &view;
  cutscene.CinematicBars = &bars;
  cutscene.speed = shot.speed;
  cutscene.ShowFade = index == 0;  // a fade into the first shot; chained shots cut
  cinematic.SetActive(false);
  return cinematic;
}

// Builds the shots in story order and registers them with the level manager in that same order, so
// PlayNextCutScene moves from one to the next.
void AddCinematics(Scene& scene, Entity& level, LevelManager& manager, const LevelStory& story) {
  Entity& group = scene.CreateEntity("Cinematics", &level);
  Ref<LevelManager> levelRef = &manager;
  for (std::size_t i = 0; i < story.cinematics.size(); ++i) {
    Entity& shot = AddShot(scene, group, manager, story.cinematics[i], static_cast<int>(i));
    auto* cutscene = shot.GetComponent<LevelCompleteCutscene>();
    // The flown aircraft makes way for its double while the shots run.
    if (i == 0) {
      // The aircraft is looked up when the event fires and not captured now, because it is spawned
      // after the level is built.
      cutscene->m_OnStartEvent.push_back([levelRef] {
        if (levelRef && levelRef->AirPlane) levelRef->AirPlane->SetActive(false);
      });
    }
    // Shots chain; after the last the level is complete.
    if (story.cinematics.size() > 1) {
      // Added to every shot of a chain, the last one included, so the manager is also told when
      // the chain has run out. A lone shot gets no such event.
      cutscene->m_OnEndEvent.push_back([levelRef] {
        if (levelRef) levelRef->PlayNextCutScene();
      });
    }
  }
  // The first stage's shots; the level manager steps through them.
  if (!story.cinematics.empty()) manager.LevelCompleteCutscene.emplace_back(group.Children().front());
  // Relies on the group having only the shots as children, in the order they were created. Another
  // child added to it would be registered as a shot.
  for (std::size_t i = 1; i < story.cinematics.size(); ++i)
    manager.LevelCompleteCutscene.emplace_back(group.Children()[i]);
}

// Opponents on their tracks keep the race close: faster while the player leads them, slower
// while the player is behind, within a band round the speed the level gives them.
void AddRace(LevelManager& manager, const RaceBand& band) {
  for (const Ref<Entity>& ref : manager.OtherAirPlanes) {
    Entity* opponent = ref.Get();
    auto* cart = opponent ? opponent->GetComponent<DollyCart>() : nullptr;
    // An opponent that is gone or has no cart is skipped, as there is no base speed to build a
    // band from.
    if (!cart) continue;
    auto& speed = opponent->AddComponent<DollySpeedManager>();
    // The limits are shares of the cart's own speed: a cart at 100 with shares 0.8 and 1.2 ranges
    // from 80 to 120. The speed must therefore be set before this runs.
    speed.minSpeed = cart->speed * band.minShare;
    speed.maxSpeed = cart->speed * band.maxShare;
    speed.acceleration = band.acceleration;
    opponent->AddComponent<ObjectPositionChecker>();  // compared with the level's aircraft once it is spawned
  }
}

// A course point's frame: x across to the right, y up, z along the course.
glm::vec3 InCourseFrame(const CourseSpot& spot, const glm::vec3& offset) {
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  const glm::vec3 right = glm::normalize(glm::cross(up, spot.direction));
  return right * offset.x + up * offset.y + spot.direction * offset.z;
}

// Replaces the height altogether, so the y of a spot or offset passed in has no effect on the
// result.
glm::vec3 OnTheGround(glm::vec3 p) {
  p.y = SurfaceHeightAt(p.x, p.z);
  return p;
}

// The volume across the course that cues a set piece.
Entity& Cue(Scene& scene, Entity& parent, const CourseSpot& spot, std::vector<Ref<Entity>> objects) {
  Entity& cue = scene.CreateEntity("Cue", &parent);
  cue.GetTransform().localPosition = spot.position;
  cue.GetTransform().localRotation = Facing(spot.direction);
  cue.SetLayer(2);
  // The box is turned to the course, so it is 400 wide and high across the flight path and 80 deep
  // along it.
  cue.AddComponent<BoxCollider>(BoxColliderDesc{.size = {400.0f, 400.0f, 80.0f}, .isTrigger = true});
  cue.AddComponent<SwitchOnWhenEntered>().objects = std::move(objects);
  return cue;
}

// An explosion that can be set off: its sound on it, its fireball and smoke inside.
Entity& Blast(Scene& scene, Entity& parent, float scale) {
  // Loaded on the first blast and shared by all later ones.
  static const AudioClipPtr bang = AudioClip::TryLoad("sounds/explosion.ogg");
  Entity& blast = scene.CreateEntity("Blast", &parent);
  auto& sound = blast.AddComponent<AudioSource>();
  sound.clip = bang;
  sound.playOnCreate = false;  // set off by its PlaySound
  sound.minDistance = 40.0f * scale;
  sound.maxDistance = 2500.0f;
  blast.AddComponent<PlaySound>();
  auto& fireball = scene.CreateEntity("Fireball", &blast).AddComponent<ParticleEffect>();
  SetUpExplosionBurst(fireball, scale);
  fireball.playOnCreate = false;
  auto& smoke = scene.CreateEntity("Smoke", &blast).AddComponent<ParticleEffect>();
  smoke.playOnCreate = false;
  smoke.looping = false;
  // Four seconds at 12 a second give about 48 puffs. Each lives 5 seconds, so the smoke has
  // cleared about 9 seconds after it starts.
  smoke.duration = 4.0f;
  smoke.rateOverTime = 12.0f;
  smoke.startLifetime = 5.0f;
  smoke.startSpeed = 6.0f * scale;
  smoke.startSize = 6.0f * scale;
  smoke.endSizeFactor = 3.0f;
  smoke.coneAngle = 20.0f;
  smoke.simulationSpace = ParticleSpace::World;
  smoke.startColor = {0.18f, 0.17f, 0.16f, 0.8f};
  smoke.GetEntity().GetTransform().localRotation = Transform::FromEuler({-90.0f, 0.0f, 0.0f});  // up
  blast.SetActive(false);
  return blast;
}

void AddMissile(Scene& scene, Entity& hazards, const LevelManager& manager, const MissilePlacement& m,
                int index) {
  const CourseSpot spot = SpotOf(manager, m.at);
  // The showcase director looks up "Hazards/Missile 0" and then its child "Missile" by name, so
  // these names can't change alone.
  Entity& group = scene.CreateEntity("Missile " + std::to_string(index), &hazards);
  const glm::vec3 site = OnTheGround(spot.position + InCourseFrame(spot, {260.0f, 0.0f, 300.0f}));
  // The radar hangs under the hazards and not under the missile's group, so it stands in view
  // before the cue switches the missile on.
  Entity* radar = BuildHazardModel(scene, hazards, "radar", "Radar " + std::to_string(index), 2.0f);
  // Leaving here or at the missile below means no cue is placed, so that missile never flies.
  if (!radar) return;
  radar->GetTransform().localPosition = site;
  radar->GetTransform().localRotation = Facing(-spot.direction);
  radar->AddComponent<BoxCollider>(
      BoxColliderDesc{.size = {12.0f, 30.0f, 12.0f}, .center = {0.0f, 15.0f, 0.0f}});
  Entity& aim = scene.CreateEntity("Aim", radar);
  aim.GetTransform().localPosition = {0.0f, 20.0f, 0.0f};

  // m.from is measured from the site on the ground in the course's frame, so its y is the starting
  // height above the site.
  const glm::vec3 start = site + InCourseFrame(spot, m.from);
  Entity* missile = BuildHazardModel(scene, group, "missile", "Missile", 3.0f);
  if (!missile) return;
  missile->GetTransform().localPosition = start;
  missile->GetTransform().localRotation = Facing(glm::normalize(aim.GetTransform().Position() - start));
  // Kinematic, so the physics doesn't push the missile about; it is moved by code.
  auto& body =
      missile->AddComponent<RigidBody>(RigidBodyDesc{.mass = 1.0f, .useGravity = false, .isKinematic = true});
  (void)body;
  missile->AddComponent<SphereCollider>(SphereColliderDesc{.radius = 3.0f, .isTrigger = true});
  auto& trail = scene.CreateEntity("Trail", missile).AddComponent<ParticleEffect>();
  trail.GetEntity().GetTransform().localPosition = {0.0f, 0.0f, -6.0f};
  trail.GetEntity().GetTransform().localRotation = Transform::FromEuler({0.0f, 180.0f, 0.0f});  // backwards
  // In world space the puffs stay where they were left, which draws the path behind the moving
  // missile.
  trail.simulationSpace = ParticleSpace::World;
  trail.rateOverTime = 40.0f;
  trail.startLifetime = 3.0f;
  trail.startSpeed = 2.0f;
  trail.startSize = 3.0f;
  trail.endSizeFactor = 4.0f;
  trail.coneAngle = 8.0f;
  trail.startColor = {0.75f, 0.75f, 0.75f, 0.7f};
  auto& homing = missile->AddComponent<HomingMissile>();
  homing.target = &aim;
  homing.speed = m.speed;
  homing.Explosion = &Blast(scene, *missile, 2.5f);
  group.SetActive(false);
  // The cue lies 0.3 of a leg before the missile's own spot: along 0.5 gives 0.2. Below 0.3 it
  // stops at the ring that starts the leg and does not reach back into the leg before.
  Cue(scene, hazards, SpotOf(manager, {m.at.afterRing, std::max(0.0f, m.at.along - 0.3f)}), {&group});
}

void AddDepot(Scene& scene, Entity& hazards, const LevelManager& manager, const ExplosionPlacement& e,
              int index) {
  const CourseSpot spot = SpotOf(manager, e.at);
  Entity& depot = scene.CreateEntity("Depot " + std::to_string(index), &hazards);
  auto& chain = scene.CreateEntity("Chain", &depot).AddComponent<ExplosionWithDelay>();
  chain.startDelay = e.startDelay;
  chain.delayBetween = e.delayBetween;
  chain.startDelayRocket = e.rocketDelay;
  chain.delayBetweenRockets = e.rocketBetween;
  chain.DestroyMaterial = true;
  // The tanks stand in a row along the course, 28 apart: three of them lie 0, 28 and 56 past the
  // offset. One that can't be built is left out and adds nothing to the chain.
  for (int i = 0; i < e.count; ++i) {
    const glm::vec3 at =
        OnTheGround(spot.position + InCourseFrame(spot, e.offset + glm::vec3(0, 0, 28.0f * float(i))));
    Entity* tank = BuildHazardModel(scene, depot, "fuel_tank", "Tank " + std::to_string(i), 1.6f);
    if (!tank) continue;
    tank->GetTransform().localPosition = at;
    tank->AddComponent<BoxCollider>(
        BoxColliderDesc{.size = {11.0f, 16.0f, 11.0f}, .center = {0.0f, 8.0f, 0.0f}});
    Entity& blast = Blast(scene, *tank, 3.0f);
    blast.GetTransform().localPosition = {0.0f, 8.0f, 0.0f};
    chain.Objects.emplace_back(&blast);
  }
  const glm::vec3 rackAt =
      OnTheGround(spot.position + InCourseFrame(spot, e.offset + glm::vec3(-40.0f, 0, -30.0f)));
  if (Entity* rack = BuildHazardModel(scene, depot, "rocket_rack", "Rack", 2.0f)) {
    rack->GetTransform().localPosition = rackAt;
    rack->GetTransform().localRotation = Facing(spot.direction);
    for (int i = 0; i < e.rockets; ++i) {
      Entity& rocket = scene.CreateEntity("Rocket " + std::to_string(i), rack);
      // Three tubes side by side at x -3, 0 and 3; a fourth rocket starts from the first tube
      // again. The heading goes on fanning out, with -7, 0, 7 and then 14 degrees.
      rocket.GetTransform().localPosition = {-3.0f + 3.0f * float(i % 3), 6.0f, 1.0f};
      rocket.GetTransform().localRotation =
          Transform::FromEuler({-65.0f, float(i) * 7.0f - 7.0f, 0.0f});  // steeply up
      rocket.AddComponent<LaunchRocketOnEnable>();
      // Inactive until the chain's turn comes, because LaunchRocketOnEnable fires on being
      // enabled.
      rocket.SetActive(false);
      chain.Rockets.emplace_back(&rocket);
    }
  }
  // Only the chain is switched off. Tanks and rack are its siblings under the depot, so they are
  // in view as the player approaches.
  chain.GetEntity().SetActive(false);
  Cue(scene, hazards, SpotOf(manager, {e.at.afterRing, std::max(0.0f, e.at.along - 0.35f)}),
      {&chain.GetEntity()});
}

void AddHazards(Scene& scene, Entity& level, const LevelManager& manager, const LevelStory& story) {
  if (story.missiles.empty() && story.explosions.empty()) return;
  Entity& hazards = scene.CreateEntity("Hazards", &level);
  for (std::size_t i = 0; i < story.missiles.size(); ++i)
    AddMissile(scene, hazards, manager, story.missiles[i], int(i));
  for (std::size_t i = 0; i < story.explosions.size(); ++i)
    AddDepot(scene, hazards, manager, story.explosions[i], int(i));
}

}  // namespace

// `once` is true while the cue is unused. It is cleared before the objects are switched on, so a
// second entry does nothing, and objects that no longer exist are skipped.
void SwitchOnWhenEntered::OnTriggerEnter(Entity& other) {
  if (!once || !other.CompareTag("Player")) return;
  once = false;
  for (const Ref<Entity>& object : objects) {
    if (Entity* e = object.Get()) e->SetActive(true);
  }
}

// Launches from the entity's world position along its forward axis, so the tilt given in AddDepot
// sets the flight. Every enabling launches another rocket.
void LaunchRocketOnEnable::OnEnable() {
  static const RocketTuning tuning = [] {
    RocketTuning t;
    t.speed = 70.0f;
    t.range = 700.0f;
    t.flightSound = AudioClip::TryLoad("sounds/rocket_loop.ogg");
    t.explosionSound = AudioClip::TryLoad("sounds/explosion.ogg");
    return t;
  }();
  const Transform& t = GetTransform();
  Rocket::Launch(GetEntity().GetScene(), t.Position(), t.Forward(), glm::vec3(0.0f), tuning);
}

// Puts the "Speed" axis to zero as the level is created; without a VirtualAxes service it does
// nothing.
void ClosedThrottle::OnCreate() {
  if (auto* axes = GetRuntime().Service<VirtualAxes>()) axes->SetAxis("Speed", 0.0f);
}

void AddLevelStory(Scene& scene, Entity& level, const LevelStory& story, const StoryData& data) {
  auto* manager = level.GetComponent<LevelManager>();
  // The checkpoint test also covers SpotOf, which can't work with an empty course.
  if (!manager || manager->CheckPoints.empty()) return;
  if (story.closedThrottle) level.AddComponent<ClosedThrottle>();
  AddHints(scene, level, *manager, story);
  if (!story.dialogue.empty()) AddDialogue(scene, level, *manager, story, data);
  if (!story.cinematics.empty()) AddCinematics(scene, level, *manager, story);
  // Depends on the opponents and not on the story: a level that has them but gives no band uses
  // RaceBand's defaults.
  if (!manager->OtherAirPlanes.empty()) AddRace(*manager, story.race.value_or(RaceBand{}));
  AddHazards(scene, level, *manager, story);
}

}  // namespace sky
