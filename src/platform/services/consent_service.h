#pragma once
// The player's consent to ads, as a consent SDK offers it: an information update, a status, and a
// form, which here is the game's own dialog (the game draws it while FormShowing and passes the
// answer on). The region's rule (is consent required here?) is a setting; the player's answer is
// kept in its own small file in the configuration folder, apart from the player data, so that
// starting progress afresh does not ask again. Callbacks come on the service's own thread.

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/callback_thread.h"

namespace sky {

enum class ConsentStatus { NotDetermined, NotRequired, Required, Obtained };
enum class ConsentRegion { Required, NotRequired };

const char* ToString(ConsentStatus status);

struct ConsentError {
  std::string message;
};

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
};

struct ConsentServiceDesc {
  ConsentRegion region = ConsentRegion::Required;
  std::filesystem::path choiceFile{};  // empty: the answer is kept for this run only
  double answerSeconds = 0.3;          // latency of the update and of a form load
};

class ConsentService {
public:
  using FormId = int;  // 0: none

  explicit ConsentService(ConsentServiceDesc desc);

  // $XDG_CONFIG_HOME/skyfarer/consent (or ~/.config/skyfarer/consent).
  static std::filesystem::path DefaultChoiceFile();

  // Asks for the current consent information; `done` receives an error or none.
  void RequestInfoUpdate(ConsentRequest request, std::function<void(std::optional<ConsentError>)> done);
  // Any thread.
  ConsentStatus Status() const { return status_.load(); }
  bool IsFormAvailable() const { return formAvailable_.load(); }
  void LoadForm(std::function<void(FormId form, std::optional<ConsentError> error)> done);
  // Shows a loaded form; `dismissed` receives an error or none once the player has answered.
  void ShowForm(FormId form, std::function<void(std::optional<ConsentError>)> dismissed);

  // --- The dialog (main thread) ---
  bool FormShowing() const { return showing_.has_value(); }
  // The player's answer: personalised ads or not. Either answer obtains consent and is kept.
  void Answer(bool personalisedAds);
  // The kept answer, if any.
  std::optional<bool> KeptAnswer() const { return kept_; }

  // Main loop, once a frame (seconds of real time).
  void Pump(double realNow);
  CallbackThread& Thread() { return thread_; }

private:
  struct Showing {
    FormId form;
    std::function<void(std::optional<ConsentError>)> dismissed;
  };
  void ReadChoice();
  bool WriteChoice(bool personalised, std::string& error) const;

  ConsentServiceDesc desc_;
  std::atomic<ConsentStatus> status_{ConsentStatus::NotDetermined};
  std::atomic<bool> formAvailable_{false};
  std::optional<bool> kept_;
  std::optional<Showing> showing_;
  FormId nextForm_ = 1;
  double now_ = 0.0;
  CallbackThread thread_;
  DelayedCallbacks answers_{thread_};
};

}  // namespace sky
