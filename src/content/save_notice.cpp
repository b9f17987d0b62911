#include "content/save_notice.h"

#include "content/ui_style.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/store/player_store.h"

namespace sky {
namespace st = ui_style;
namespace {

// The store whose start-up notice the player has closed: one notice per run, not per scene. By
// serial, not address: a store made later may sit where a closed one was.
std::uint64_t dismissedFor = 0;

constexpr int kSortOrder = 95;  // over every panel and the fades

}  // namespace

std::string SaveNotice::StripMessage(const PlayerStore& store) {
  const std::string problem = store.SaveProblem();
  return problem.empty() ? "" : "Progress not saved: " + problem + " \u2014 retrying";
}

SaveNotice::DialogTexts SaveNotice::DialogMessage(const PlayerStore& store) {
  if (!store.NotSavingReason().empty()) {
    return {"Progress cannot be saved",
            store.NotSavingReason() + "\nYou can play on, but nothing you earn will be kept.",
            "Play without saving"};
  }
  if (!store.MovedAsideCopy().empty()) {
    return {"Your save could not be read",
            "The game starts fresh. The damaged save is kept as\n" + store.MovedAsideCopy().string(),
            "Play on"};
  }
  return {};
}

void SaveNotice::Dismiss() {
  if (const auto* store = GetRuntime().Service<PlayerStore>()) dismissedFor = store->Serial();
  if (Dialog) Dialog->SetActive(false);
}

void SaveNotice::OnFrame() {
  const PlayerStore* store = GetRuntime().Service<PlayerStore>();
  if (!store) return;
  const std::string strip = StripMessage(*store);
  if (Entity* shown = Strip.Get()) shown->SetActive(!strip.empty());
  if (Text* text = StripText.Get(); text && text->text != strip) text->text = strip;

  // Nearly every frame has no dialog to show: its texts are made only while it has.
  const bool due = dismissedFor != store->Serial() &&
                   (!store->NotSavingReason().empty() || !store->MovedAsideCopy().empty());
  if (Entity* shown = Dialog.Get()) shown->SetActive(due);
  if (!due) return;
  const DialogTexts dialog = DialogMessage(*store);
  if (Text* title = DialogTitle.Get()) title->text = dialog.title;
  if (Text* body = DialogText.Get()) body->text = dialog.body;
  // Without saving the player chooses; after a damaged save there is only one way on.
  const bool choice = !store->NotSavingReason().empty();
  if (Entity* quit = QuitButton.Get()) quit->SetActive(choice);
  if (Button* play = PlayButton.Get()) {
    if (Text* label = ui_style::ButtonLabel(*play)) label->text = dialog.play;
    if (auto* rect = play->GetEntity().GetComponent<UiRect>())
      rect->anchoredPosition.x = choice ? -230.0f : 0.0f;
  }
}

SaveNotice& BuildSaveNotice(Scene& scene) {
  Entity& canvas = st::Canvas(scene, "SaveNotice", kSortOrder);
  SaveNotice& notice = canvas.AddComponent<SaveNotice>();

  // A strip under the top bar; it does not catch the pointer, so play goes on beneath it.
  Entity& strip =
      st::Box(canvas, "Strip", {0.0f, -st::kTopBarHeight - 40.0f}, {1100.0f, 64.0f}, {0.5f, 1.0f});
  UiImage& stripBack = strip.AddComponent<UiImage>();
  stripBack.color = st::kDanger;
  stripBack.raycastTarget = false;
  stripBack.cornerRadius = st::kCorner;
  Text& stripText = st::Label(strip, "Text", "", {0.0f, 0.0f}, {1060.0f, 56.0f}, st::kSmallSize, st::kText,
                              TextAlign::MiddleCenter, true);
  strip.SetActive(false);

  Entity& dialog = st::Box(canvas, "Dialog", {0.0f, 0.0f}, {1920.0f, 1080.0f});
  st::Shade(dialog);
  UiImage& card = st::Card(dialog, "Card", {0.0f, 0.0f}, {1200.0f, 560.0f});
  Text& dialogTitle = st::Label(card.GetEntity(), "Title", "", {0.0f, 190.0f}, {1100.0f, 80.0f},
                                st::kSubheadingSize, st::kText, TextAlign::MiddleCenter, true);
  Text& dialogText = st::Label(card.GetEntity(), "Text", "", {0.0f, 40.0f}, {1100.0f, 200.0f}, st::kBodySize,
                               st::kTextMuted);
  Button& play = st::MakeButton(card.GetEntity(), "Play",
                                {.label = "Play on", .at = {-230.0f, -180.0f}, .size = {420.0f, 100.0f}});
  Button& quit = st::MakeButton(card.GetEntity(), "Quit",
                                {.label = "Quit", .at = {230.0f, -180.0f}, .kind = st::ButtonKind::Danger});
  Ref<SaveNotice> self(notice);
  play.AddListener([self] {
    if (self) self->Dismiss();
  });
  quit.AddListener([self] {
    if (self) self->GetRuntime().RequestQuit();
  });
  dialog.SetActive(false);

  notice.Strip = strip;
  notice.StripText = stripText;
  notice.Dialog = dialog;
  notice.DialogTitle = dialogTitle;
  notice.DialogText = dialogText;
  notice.PlayButton = play;
  notice.QuitButton = quit.GetEntity();
  return notice;
}

}  // namespace sky
