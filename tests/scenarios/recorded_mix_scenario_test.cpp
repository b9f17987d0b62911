// The game's mix as a player hears it: the real scenes played through OpenAL Soft's loopback
// device into memory while a player clicks through the menu into a flight, mutes the aircraft,
// pauses and resumes. The same run is recorded twice, once with the interface bus silenced, so
// the difference is exactly what the clicks added over the bed at that moment.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "gameplay_world.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_backend.h"
#include "support/daily_reward_claimed.h"

namespace sky::test {
namespace {

constexpr int kRate = 48000;

// Renders the frame's real time of sound after the audio system has sent the frame's changes.
class Recorder final : public RuntimeSystem {
public:
  Recorder(Runtime& runtime, OpenAlBackend& backend) : runtime_(runtime), backend_(backend) {
    runtime_.AddSystem(*this);
  }
  ~Recorder() override { runtime_.RemoveSystem(*this); }
  void Render() override {
    due_ += runtime_.GetTime().UnscaledDeltaTime() * kRate;
    const int frames = static_cast<int>(due_);
    due_ -= frames;
    const std::size_t at = left.size();
    scratch_.resize(static_cast<std::size_t>(frames) * 2);
    backend_.RenderFrames(scratch_.data(), frames);
    left.resize(at + static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) left[at + i] = scratch_[2 * static_cast<std::size_t>(i)];
  }
  std::vector<float> left;

private:
  Runtime& runtime_;
  OpenAlBackend& backend_;
  std::vector<float> scratch_;
  double due_ = 0.0;
};

struct Recording {
  std::vector<float> samples;
  std::map<std::string, std::size_t> marks;  // sample index where each action began
};

// Menu → PLAY → learner level → flight → continue → mute and unmute → layout there and back →
// pause → resume.
Recording Record(bool interfaceHeard) {
  GameplayWorld w;
  std::string error;
  auto owned = OpenAlBackend::OpenLoopback(kRate, error);
  if (!owned) {
    ADD_FAILURE() << error;
    return {};
  }
  OpenAlBackend& backend = *owned;
  AudioSystem audio(w.GetRuntime(), std::move(owned));
  if (!interfaceHeard) audio.SetBusGain(AudioBus::Interface, 0.0f);
  Recorder recorder(w.GetRuntime(), backend);
  Recording out;
  auto press = [&](const std::string& name, const std::string& path) {
    out.marks[name] = recorder.left.size();
    w.Press(path);
  };
  auto shown = [&](const std::string& path) { return w.Find(path) && w.Find(path)->ActiveInTree(); };

  // A menu panel clicks as it opens, at the end of the loading bar the button started.
  auto opens = [&](const std::string& name, const std::string& panel) {
    EXPECT_TRUE(w.RunUntil([&] { return shown(panel); }, 5.0)) << panel;
    out.marks[name] = recorder.left.size() - kRate / 60;
  };

  test::MarkDailyRewardClaimedToday(w.Store());
  w.GetRuntime().Scenes().LoadNow("MainMenu");
  w.RealSeconds(2.0);  // the music is well under way
  w.Press("MainmenuPanel/PlayButton");
  opens("menu PLAY", "ModeSelectionPanel");
  w.RealSeconds(0.3);
  w.Press("ModeSelectionPanel/Learner");
  opens("mode panel", "LevelSelectionPanel");
  w.RealSeconds(0.3);
  out.marks["scene change"] = recorder.left.size();
  w.Press("LevelSelectionPanel/Scroll/LearnerLevelLevelSelectionScrollbar/LevelTile");
  EXPECT_TRUE(w.RunUntil([&] { return w.SceneName() == "GamePlay"; }, 10.0));
  EXPECT_TRUE(w.RunUntil([&] { return shown("DialogueBox/Card/Skip"); }, 10.0));
  w.RealSeconds(0.2);
  w.Press("DialogueBox/Card/Skip");  // the lesson's briefing
  EXPECT_TRUE(w.RunUntil([&] { return shown("ObjectivePanel"); }, 10.0));
  w.RealSeconds(0.5);
  press("objective continue", "ObjectivePanel/Card/Continue");
  w.RealSeconds(1.5);  // engine and wind up to speed
  out.marks["mute"] = recorder.left.size();
  w.Press("HUD/Controls/Buttons/Mute");
  w.RealSeconds(0.5);
  out.marks["unmute"] = recorder.left.size();
  w.Press("HUD/Controls/Buttons/Mute");
  w.RealSeconds(0.5);
  press("layout switch", "HUD/Controls/Buttons/Layout");
  w.RealSeconds(0.5);
  press("layout back", "HUD/Controls/Buttons/Layout");
  w.RealSeconds(0.8);
  press("pause", "HUD/Controls/Buttons/Pause");
  w.RealSeconds(0.8);
  press("resume", "PausePanel/Card/Resume");
  w.RealSeconds(1.0);
  w.GetRuntime().Scenes().UnloadAll();
  out.samples = std::move(recorder.left);
  return out;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double sum = 0.0;
  const std::size_t end = std::min(s.size(), from + count);
  for (std::size_t i = from; i < end; ++i) sum += double(s[i]) * s[i];
  return end > from ? std::sqrt(sum / double(end - from)) : 0.0;
}

double LargestStep(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double largest = 0.0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(s.size(), from + count); ++i)
    largest = std::max(largest, double(std::abs(s[i] - s[i - 1])));
  return largest;
}

TEST(RecordedMixScenario, EveryClickStandsOverTheBedAndNothingPops) {
  const Recording heard = Record(true);
  const Recording bed = Record(false);
  ASSERT_FALSE(heard.samples.empty());
  ASSERT_EQ(heard.marks, bed.marks) << "the two runs must be the same run";
  const std::size_t n = std::min(heard.samples.size(), bed.samples.size());
  std::vector<float> clicks(n);
  for (std::size_t i = 0; i < n; ++i) clicks[i] = heard.samples[i] - bed.samples[i];

  const std::size_t window = kRate / 8;  // the press spans two frames; the click is 50 ms
  const std::size_t slice = kRate / 50;
  for (const char* name :
       {"menu PLAY", "mode panel", "objective continue", "layout switch", "layout back", "pause", "resume"}) {
    const std::size_t at = heard.marks.at(name);
    // The loudest 20 ms of the click against the bed in those same 20 ms.
    double click = 0.0, under = 0.0;
    for (std::size_t i = at; i + slice < at + window; i += slice / 4) {
      if (const double c = Rms(clicks, i, slice); c > click) click = c, under = Rms(bed.samples, i, slice);
    }
    std::printf("%-20s click %.4f  bed %.4f  %.1f dB over\n", name, click, under,
                20.0 * std::log10(click / std::max(under, 1e-6)));
    EXPECT_GT(click, 2.0 * under) << name << ": the click is not clearly above the bed";
  }

  // Around every stop, mute and scene change nothing jumps further than the sound itself does a
  // moment before or after (the engine's pulses have steep edges of their own); a cut voice
  // drops to zero in one sample, several times further.
  for (const char* name : {"scene change", "mute", "unmute", "pause", "resume"}) {
    const std::size_t at = bed.marks.at(name);
    const double step = LargestStep(bed.samples, at - kRate / 100, kRate / 10);
    const double own = std::max(LargestStep(bed.samples, at - kRate / 2, kRate / 2 - kRate / 20),
                                LargestStep(bed.samples, at + kRate / 5, kRate / 2));
    std::printf("%-20s largest step %.4f, the sound's own %.4f\n", name, step, own);
    EXPECT_LT(step, std::max(1.25 * own, 0.01)) << name << ": the mix jumps";
  }
}

}  // namespace
}  // namespace sky::test
