#include "story/typewriter_effect.h"

#include "audio/sound_controller.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/ui/utf8.h"
#include "story/story_roles.h"

namespace sky {

void TypewriterEffect::StartShowingText(const std::string& text) {
  fullText = text;
  if (Entity* mark = skipButton.Get()) mark->SetActive(false);
  StopTask(typing_);
  typing_ = StartTask(ShowText());
}

Task TypewriterEffect::ShowText() {
  if (auto sound = Find<SoundController>()) sound->PlayTypewriterSound();
  // Each step waits for its moment on one schedule from the start, so frames that do not divide
  // the delay evenly never add up to a slower line.
  const double start = GetTime().RealTime();
  auto until = [this](double at) { return Until([this, at] { return GetTime().RealTime() >= at - 1e-6; }); };
  const std::size_t length = utf8::Length(fullText);
  for (std::size_t i = 0; i <= length; ++i) {
    currentText = std::string(utf8::Prefix(fullText, i));
    if (Text* shown = TextObj.Get()) shown->text = currentText;
    co_await until(start + double(delay) * double(i + 1));
  }
  if (auto sound = Find<SoundController>()) sound->StopTypewriterSound();
  if (Entity* mark = skipButton.Get()) mark->SetActive(true);
  co_await until(start + double(delay) * double(length + 1) + kAutoAdvanceSeconds);
  if (auto dialogue = Find<DialogueCutscenes>()) dialogue->ShowNextDialog();
}

void TypewriterEffect::OnDisable() {
  // The panel goes off mid-line: the typing ends with it, and so does its tick.
  if (IsTaskRunning(typing_)) {
    if (auto sound = Find<SoundController>()) sound->StopTypewriterSound();
  }
}

}  // namespace sky
