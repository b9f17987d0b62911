// The dialogue cutscenes: typing speed, the continue mark, auto-advance, the next and skip buttons,
// shared panels and the end of a dialogue (level start or continuation).
#include <gtest/gtest.h>

#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "platform/anim/animator.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "story/cutscene_manager.h"
#include "story/idle_talk_animator.h"
#include "story/typewriter_effect.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// Runs a dialogue cutscene inside a level and follows it to its end. Switching the level on shows
// the dialogue box; after a start delay of about two seconds each line shows its panel, types its
// text, shows a mark and advances by itself, unless ShowNextDialog or Skip comes first. Lines may
// share a panel, so the timing of an abandoned line must not reach the one after it. The end
// either starts the level or runs the continuation events in its place. A last test maps talk
// clips to animator states.
const std::string kTwenty = "Twenty characters!!!";  // 20 characters

// A level whose intro cutscene holds `lines`, each on `panels` (0 or 1), the first panel spoken by
// a model. The cutscene starts when the level starts.
class CutsceneTest : public testing::Test {
protected:
  // The builder captures the parameters by reference, so it has to run inside the TestWorld
  // constructor, before Start returns. Panel numbers index panels_ and must be 0 or 1.
  void Start(std::vector<std::pair<std::string, int>> lines, bool continuation = false) {
    world_ = std::make_unique<TestWorld>([&](Scene& scene) {
      game_ = &scene.CreateEntity("GameManager").AddComponent<GameManager>();
      Entity& box = scene.CreateEntity("DialogueBox");
      box.SetActive(false);
      game_->Dialouges = &box;
      Entity& levelEntity = scene.CreateEntity("Level");
      // The level stays off while it is built and is switched on as the last step, so it starts
      // with its cutscene, panels and lines already in place.
      levelEntity.SetActive(false);
      level_ = &levelEntity.AddComponent<LevelManager>();
      level_->m_ShowObjective = false;
      Entity& intro = scene.CreateEntity("Intro", &levelEntity);
      intro.SetActive(false);
      for (int p = 0; p < 2; ++p) {
        Entity& panel = scene.CreateEntity("Panel" + std::to_string(p), &intro);
        auto& typewriter = panel.AddComponent<TypewriterEffect>();
        typewriter.TextObj = &scene.CreateEntity("Text", &panel).AddComponent<Text>();
        // The mark is created active, so finding it off while a line is shown means the typewriter
        // hid it.
        Entity& mark = scene.CreateEntity("More", &panel);
        typewriter.skipButton = &mark;
        panel.SetActive(false);
        panels_.push_back(&typewriter);
      }
      Entity& model = scene.CreateEntity("Model", &intro);
      auto& animator = model.AddComponent<Animator>();
      // Talking may pick any of its four states, so the model needs them all besides Idle.
      for (const char* state : {"Idle", "Talking", "Talking2", "Talking3", "Talking4"}) {
        animator.states.push_back({state, 1.0f, true, 1.0f, {}});
      }
      animator_ = &animator;
      model.AddComponent<IdleTalkAnimator>();
      cutscene_ = &intro.AddComponent<CutsceneManager>();
      for (const auto& [text, panel] : lines) {
        cutscene_->Dialogues.push_back({text, &panels_[panel]->GetEntity(), panel == 0 ? &model : nullptr});
      }
      // The event is added only on request, because an empty list is what makes the end of the
      // dialogue start the level.
      if (continuation) cutscene_->m_MyEvent.push_back([this] { ++continued_; });
      cutscene_->m_SkipEvent.push_back([this] { ++skipped_; });
      level_->Cutscene = &intro;
      levelEntity.SetActive(true);
    });
  }

  Text& Shown(int panel) { return *panels_[panel]->TextObj; }
  bool PanelOn(int panel) { return panels_[panel]->GetEntity().ActiveSelf(); }
  bool MarkOn(int panel) { return panels_[panel]->skipButton->ActiveSelf(); }
  void Seconds(double s) { world_->StepRealSeconds(s); }
  bool Playing() { return level_->isCutscenePlaying; }

  std::unique_ptr<TestWorld> world_;
  GameManager* game_ = nullptr;
  LevelManager* level_ = nullptr;
  CutsceneManager* cutscene_ = nullptr;
  Animator* animator_ = nullptr;
  std::vector<TypewriterEffect*> panels_;
  int continued_ = 0, skipped_ = 0;
};

TEST_F(CutsceneTest, ALineIsTypedInItsLengthTimesTheDelayThenMarkedThenAdvancesTwoSecondsLater) {
  Start({{kTwenty, 0}, {"Second.", 1}});
  EXPECT_TRUE(game_->Dialouges->ActiveSelf()) << "the box shows as the cutscene starts";
  Seconds(1.98);
  EXPECT_FALSE(PanelOn(0)) << "nothing before the start delay";
  // Stepping until the panel appears gives the real start of the line, so later times do not
  // depend on the exact length of the start delay.
  ASSERT_TRUE(world_->RunUntil([&] { return PanelOn(0); }, 0.1));
  const double start = world_->GetTime().RealTime();
  // Steps to a time counted from the start of the line, so rounding to frames does not add up. The
  // times must rise, as the clock cannot go back.
  auto at = [&](double s) { Seconds(start + s - world_->GetTime().RealTime()); };
  // A character appears after each 0.05 s: 0.51 s holds ten delays and 0.97 s nineteen. The
  // twentieth comes at 1.00 s and the mark at 1.05 s.
  at(0.51);
  EXPECT_EQ(Shown(0).text, kTwenty.substr(0, 10));
  EXPECT_TRUE(animator_->CurrentState().starts_with("Talking"));
  at(0.97);
  EXPECT_EQ(Shown(0).text, kTwenty.substr(0, 19));
  at(1.01);
  EXPECT_EQ(Shown(0).text, kTwenty) << "complete after 20 x 0.05 s";
  EXPECT_FALSE(MarkOn(0)) << "the mark comes one delay after the last character";
  at(1.06);
  EXPECT_TRUE(MarkOn(0));
  // The advance is due at 1.05 + 2 = 3.05 s, so the checks at 3.03 s and 3.07 s enclose it.
  at(3.03);
  EXPECT_TRUE(PanelOn(0));
  at(3.07);
  EXPECT_FALSE(PanelOn(0)) << "advanced by itself 2 s after the mark";
  EXPECT_TRUE(PanelOn(1));
  EXPECT_EQ(animator_->CurrentState(), "Idle") << "the speaker goes idle with the end of its line";
}

TEST_F(CutsceneTest, NextBeforeTheLineIsTypedAdvancesAtOnceAndTheLeftLineNeverAdvancesItself) {
  Start({{kTwenty, 0}, {kTwenty, 0}, {"Third.", 1}});
  // About 0.3 s into the first line, with some six of its twenty characters typed.
  Seconds(2.3);
  cutscene_->ShowNextDialog();
  EXPECT_EQ(cutscene_->dialogIndex, 1);
  EXPECT_TRUE(PanelOn(0)) << "the shared panel is shown again";
  EXPECT_LE(Shown(0).text.size(), 1u) << "typing restarts from an empty line";
  // The first line began near 2.0 s and would have advanced at 5.05 s; the clock now reaches 5.2
  // s. The second began at 2.3 s and is due at 5.35 s, just before the next check at 5.4 s. A
  // timer left from the first line would move the index too early.
  Seconds(2.9);  // where the first line would have advanced by itself
  EXPECT_EQ(cutscene_->dialogIndex, 1);
  Seconds(0.2);
  EXPECT_EQ(cutscene_->dialogIndex, 2) << "the second line's own advance";
}

TEST_F(CutsceneTest, TheLastLineEndsTheDialogueAndStartsTheLevel) {
  Start({{"One.", 0}});
  EXPECT_TRUE(Playing());
  Seconds(2.1);
  cutscene_->ShowNextDialog();
  // No time is stepped after the call, so the whole ending has to happen inside ShowNextDialog.
  EXPECT_FALSE(cutscene_->GetEntity().ActiveSelf()) << "the cutscene goes off";
  EXPECT_FALSE(game_->Dialouges->ActiveSelf());
  EXPECT_FALSE(Playing()) << "play started";
  EXPECT_EQ(continued_, 0);
}

TEST_F(CutsceneTest, AnEmptyDialogueEndsAfterItsStartDelayWithNoPanelShown) {
  Start({});
  // The checks at 1.9 s and 2.1 s enclose the start delay, which applies even with no lines.
  Seconds(1.9);
  EXPECT_TRUE(Playing());
  Seconds(0.2);
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(PanelOn(0));
}

TEST_F(CutsceneTest, SkipOnAnyLineEndsLikeTheLastLinePlusTheSkipEvent) {
  Start({{kTwenty, 0}, {"Two.", 1}});
  Seconds(2.2);
  cutscene_->Skip();
  EXPECT_EQ(skipped_, 1);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(animator_->CurrentState(), "Idle");
  // This runs to 6.2 s, past the 5.05 s at which the skipped line would have advanced, so a late
  // advance cannot fire the skip event again.
  Seconds(4.0);
  EXPECT_EQ(skipped_, 1);
}

TEST_F(CutsceneTest, AContinuationRunsInsteadOfTheLevelStartAndTheCutsceneStaysOn) {
  Start({{"One.", 0}}, true);
  Seconds(2.1);
  cutscene_->ShowNextDialog();
  EXPECT_EQ(continued_, 1);
  EXPECT_TRUE(cutscene_->GetEntity().ActiveSelf());
  EXPECT_TRUE(Playing()) << "the continuation starts the level in its own time";
  // The cutscene is still on, so the button can be pressed again; the end must not run its events
  // twice.
  cutscene_->ShowNextDialog();
  EXPECT_EQ(continued_, 1) << "the end is reached once";
}

TEST(IdleTalkAnimatorTest, EveryClipPlaysItsStateAndTalkingPicksOneOfTheFour) {
  for (int clip = 0; clip <= 12; ++clip) {
    const std::string state = IdleTalkAnimator::StateOf(static_cast<IdleTalkAnimator::AnimationClip>(clip));
    // Of the clips 0 to 12 only 11 has no state of its own; a value outside that range, such as
    // 40, must also give an empty name.
    EXPECT_EQ(state.empty(), clip == 11) << clip;
  }
  EXPECT_EQ(IdleTalkAnimator::StateOf(IdleTalkAnimator::AnimationClip::none), "Idle");
  EXPECT_EQ(IdleTalkAnimator::StateOf(static_cast<IdleTalkAnimator::AnimationClip>(40)), "");
}

}  // namespace
}  // namespace sky::test
