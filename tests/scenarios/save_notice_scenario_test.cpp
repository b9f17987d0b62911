// Save trouble as the player sees it, in the real scenes: a strip while a write waits for its
// retry, gone once it lands; a dialog when the game runs without saving (play on or quit) or has
// set a damaged save aside (naming the kept copy), closed for the rest of the run.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "content/save_notice.h"
#include "content/scenes.h"
#include "core/game_constants.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace sky {
namespace {

// Puts the player store into trouble and reads what the save notice shows for it in the loaded
// scene. A test can hand in its own store, which replaces the world's before the scenes are
// registered; otherwise the world's store is used and can be blocked from outside. Entities are
// looked up by path, and the dialog's buttons are invoked directly, without a pointer. A store
// handed in is not owned here and has to outlive the run.
class SaveNoticeRun {
public:
  explicit SaveNoticeRun(PlayerStore* store = nullptr) {
    Runtime& runtime = world.GetRuntime();
    if (store) runtime.SetService<PlayerStore>(store);
    RegisterScenes(runtime, AppOptions{});
    if (!runtime.Service<InputSystem>()) input_ = std::make_unique<InputSystem>(runtime);
    if (!runtime.Service<UiSystem>()) ui_ = std::make_unique<UiSystem>(runtime);
  }
  // Scenes are unloaded while the replaced store and both systems are still there. Putting the
  // world's own store back at the end keeps the runtime from holding a pointer to a store the test
  // is about to destroy.
  ~SaveNoticeRun() {
    world.GetRuntime().Scenes().UnloadAll();
    ui_.reset();
    input_.reset();
    world.GetRuntime().SetService<PlayerStore>(&world.Store());
  }
  // The extra frame gives the notice a chance to update before the test looks at it.
  void Load(const char* scene) {
    world.GetRuntime().Scenes().LoadNow(scene);
    world.StepFrames(1);
  }
  // Needs a loaded scene: the active scene is used without a null check, so Load has to come
  // first.
  Entity* Find(const std::string& path) { return world.GetRuntime().Scenes().ActiveScene()->Find(path); }
  bool Visible(const std::string& path) {
    Entity* e = Find(path);
    return e && e->ActiveInTree();
  }
  // The marker tells a missing entity or text component apart from a text that is present but
  // empty.
  std::string TextOf(const std::string& path) {
    Entity* e = Find(path);
    Text* text = e ? e->GetComponent<Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  test::TestWorld world;

private:
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<UiSystem> ui_;
};

TEST(SaveNotice, AWriteWaitingForItsRetryShowsAStripUntilItLands) {
  SaveNoticeRun run;
  run.Load("MainMenu");
  EXPECT_FALSE(run.Visible("SaveNotice/Strip"));

  // A second connection to the same file takes SQLite's write lock with BEGIN IMMEDIATE, so the
  // store's next write finds the database busy until the rollback.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(run.world.Store().Path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  GameConstants::IncrementGold(250);
  run.world.StepFrames(1);
  EXPECT_TRUE(run.Visible("SaveNotice/Strip"));
  EXPECT_EQ(run.TextOf("SaveNotice/Strip/Text"),
            "Progress not saved: the save file is in use by another program \u2014 retrying");
  EXPECT_FALSE(run.Visible("SaveNotice/Dialog")) << "the strip never stops play";
  // The gold counts in the running game at once, although the file cannot have it yet.
  EXPECT_EQ(GameConstants::GetGold(), 250);

  // The lock has to be released before the flush, or the retry would meet the same busy file.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  run.world.Store().Flush();  // a flush point: the pending write goes first
  run.world.StepFrames(1);
  EXPECT_FALSE(run.Visible("SaveNotice/Strip"));
  // Reopening makes the 250 come from the file and not from values kept in memory.
  run.world.ReopenStore();
  EXPECT_EQ(run.world.Store().GetInt("Gold"), 250);
}

TEST(SaveNotice, WithoutSavingThePlayerChoosesToPlayOnOrQuit) {
  // Declared before the run, so it is destroyed after it. The reason given here is the text the
  // dialog has to repeat to the player.
  auto memoryOnly = PlayerStore::OpenWithoutFile("/home/ada/.local/share/skyfarer: read-only");
  SaveNoticeRun run(memoryOnly.get());
  run.Load("Splash");
  ASSERT_TRUE(run.Visible("SaveNotice/Dialog"));
  EXPECT_EQ(run.TextOf("SaveNotice/Dialog/Card/Title"), "Progress cannot be saved");
  EXPECT_NE(run.TextOf("SaveNotice/Dialog/Card/Text").find("/home/ada/.local/share/skyfarer: read-only"),
            std::string::npos);
  EXPECT_EQ(run.TextOf("SaveNotice/Dialog/Card/Play/Label"), "Play without saving");
  ASSERT_TRUE(run.Visible("SaveNotice/Dialog/Card/Quit"));

  run.Find("SaveNotice/Dialog/Card/Play")->GetComponent<Button>()->Invoke();
  run.world.StepFrames(1);
  EXPECT_FALSE(run.Visible("SaveNotice/Dialog"));
  // A second scene brings a notice of its own, so the dialog staying closed shows that the choice
  // outlives the scene it was made in.
  run.Load("MainMenu");
  EXPECT_FALSE(run.Visible("SaveNotice/Dialog")) << "closed for the rest of the run";

  EXPECT_FALSE(run.world.GetRuntime().QuitRequested());
}

TEST(SaveNotice, QuitFromTheNoSaveDialogEndsTheGame) {
  auto memoryOnly = PlayerStore::OpenWithoutFile("/data: disk full");
  SaveNoticeRun run(memoryOnly.get());
  run.Load("MainMenu");
  run.Find("SaveNotice/Dialog/Card/Quit")->GetComponent<Button>()->Invoke();
  // Read without stepping a frame: the button itself makes the request.
  EXPECT_TRUE(run.world.GetRuntime().QuitRequested());
}

TEST(SaveNotice, ADamagedSaveSetAsideIsAnnouncedWithTheKeptCopy) {
  // The process id keeps test processes running side by side out of each other's folder; the
  // removal below clears what an earlier process with the same id may have left.
  const auto folder =
      std::filesystem::temp_directory_path() / ("skyfarer-damaged-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / "player.db";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // store opens the file.
  std::ofstream(file) << "this is not a save file, but long enough to be taken for one ....";
  auto store = PlayerStore::Open(file);
  ASSERT_FALSE(store->MovedAsideCopy().empty());
  {
    // The inner scope ends the run before the store is reset, because the run's scenes and runtime
    // still point to it.
    SaveNoticeRun run(store.get());
    run.Load("Splash");
    ASSERT_TRUE(run.Visible("SaveNotice/Dialog"));
    EXPECT_EQ(run.TextOf("SaveNotice/Dialog/Card/Title"), "Your save could not be read");
    EXPECT_NE(run.TextOf("SaveNotice/Dialog/Card/Text").find(store->MovedAsideCopy().string()),
              std::string::npos);
    EXPECT_EQ(run.TextOf("SaveNotice/Dialog/Card/Play/Label"), "Play on");
    EXPECT_FALSE(run.Visible("SaveNotice/Dialog/Card/Quit"));
  }
  // Closes the database before its folder is deleted.
  store.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sky
