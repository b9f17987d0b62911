/*
 * Keeps the player's ad consent as one line of text and answers requests after a set delay. The
 * constructor reads the stored line; RequestInfoUpdate later derives the status from the region
 * and that choice, and makes a form available where consent is required. The caller goes on
 * through LoadForm, ShowForm and Answer, which stores the choice and queues the dismissal. Replies
 * wait in answers_ until a Pump reaches their time.
 */
#include "platform/services/consent_service.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace sky {

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::NotDetermined:
      return "not determined";
    case ConsentStatus::NotRequired:
      return "not required";
    case ConsentStatus::Required:
      return "required";
    case ConsentStatus::Obtained:
      return "obtained";
  }
  return "?";
}

namespace {
constexpr const char* kGranted = "personalised-ads=yes";
constexpr const char* kDenied = "personalised-ads=no";
}  // namespace

// Where the region does not require consent, a stored answer leaves the status at NotDetermined
// until the first update.
ConsentService::ConsentService(ConsentServiceDesc desc) : desc_(std::move(desc)) {
  ReadChoice();
  // An answer given in an earlier run counts from the start, before the first update.
  if (kept_ && desc_.region == ConsentRegion::Required) status_ = ConsentStatus::Obtained;
}

std::filesystem::path ConsentService::DefaultChoiceFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::filesystem::path(config) / "skyfarer" / "consent";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "skyfarer" / "consent";
}

// kept_ stays empty unless the first line matches one of the two texts exactly; even a trailing
// space makes it count as no answer.
void ConsentService::ReadChoice() {
  if (desc_.choiceFile.empty()) return;
  std::ifstream in(desc_.choiceFile);
  if (!in) return;  // never answered
  std::string line;
  std::getline(in, line);
  if (line == kGranted) {
    kept_ = true;
  } else if (line == kDenied) {
    kept_ = false;
  } else {
    spdlog::warn("{}: not a consent answer ('{}'); the player will be asked again", desc_.choiceFile.string(),
                 line);
  }
}

bool ConsentService::WriteChoice(bool personalised, std::string& error) const {
  if (desc_.choiceFile.empty()) return true;
  std::error_code ec;
  // An error here is left to the open below, which fails when the folder is missing.
  std::filesystem::create_directories(desc_.choiceFile.parent_path(), ec);
  const std::filesystem::path temporary = desc_.choiceFile.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << (personalised ? kGranted : kDenied) << '\n';
    // Pushes the buffered text out now, so a full disk shows in the test below; the block then
    // closes the file before the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  // Renamed into place, so a crash leaves the old answer or the new one, never half of one.
  std::filesystem::rename(temporary, desc_.choiceFile, ec);
  if (ec) {
    error = "cannot replace " + desc_.choiceFile.string() + ": " + ec.message();
    return false;
  }
  return true;
}

void ConsentService::RequestInfoUpdate(ConsentRequest,
                                       std::function<void(std::optional<ConsentError>)> done) {
  // The status is worked out when the answer falls due, not when it is asked for, so a choice made
  // in between counts.
  answers_.Add(now_ + desc_.answerSeconds, [this, done = std::move(done)]() -> std::function<void()> {
    const bool required = desc_.region == ConsentRegion::Required;
    status_ = !required ? ConsentStatus::NotRequired
              : kept_   ? ConsentStatus::Obtained
                        : ConsentStatus::Required;
    formAvailable_ = required;
    if (!done) return {};
    return [done] { done(std::nullopt); };
  });
}

void ConsentService::LoadForm(std::function<void(FormId, std::optional<ConsentError>)> done) {
  answers_.Add(now_ + desc_.answerSeconds, [this, done = std::move(done)]() -> std::function<void()> {
    if (!done) return {};
    // Checked at the due time: an update requested just before this load has the same delay and a
    // lower order, so it resolves first and the load succeeds.
    if (!formAvailable_) return [done] { done(0, ConsentError{"no consent form is available"}); };
    const FormId form = nextForm_++;
    return [done, form] { done(form, std::nullopt); };
  });
}

void ConsentService::ShowForm(FormId form, std::function<void(std::optional<ConsentError>)> dismissed) {
  auto fail = [&](const char* why) {
    if (!dismissed) return;
    answers_.Add(now_, [dismissed, why]() -> std::function<void()> {
      return [dismissed, why] { dismissed(ConsentError{why}); };
    });
  };
  // Ids from 1 to nextForm_ - 1 have been handed out: with nextForm_ at 3, forms 1 and 2 pass
  // while 0 and 3 fail.
  if (form <= 0 || form >= nextForm_) return fail("unknown consent form");
  if (showing_) return fail("a consent form is already on screen");
  showing_ = Showing{form, std::move(dismissed)};
}

void ConsentService::Answer(bool personalisedAds) {
  if (!showing_) return;
  Showing answered = std::move(*showing_);
  showing_.reset();
  std::string error;
  // A failed write is only logged; the answer still takes effect in memory.
  if (!WriteChoice(personalisedAds, error)) spdlog::error("Consent answer kept for this run only: {}", error);
  kept_ = personalisedAds;
  status_ = ConsentStatus::Obtained;
  if (answered.dismissed) {
    answers_.Add(now_, [dismissed = answered.dismissed]() -> std::function<void()> {
      return [dismissed] { dismissed(std::nullopt); };
    });
  }
}

void ConsentService::Pump(double realNow) {
  now_ = realNow;
  answers_.Pump(now_);
}

}  // namespace sky
