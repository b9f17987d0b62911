#pragma once
// The interface's fonts: one Dear ImGui font atlas, built on the CPU at first use and shared by
// every interface system of the process (headless runs measure text with it too). A readable
// sans face, regular and bold, baked at several pixel sizes with Latin-1, Latin Extended-A and
// common punctuation. A missing font file is logged once and the built-in font is used instead.

#include <imgui.h>

#include <vector>

namespace sky {

class UiFonts {
public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Baked sizes in pixels; text is drawn from the smallest one at least as large as it needs.
  static constexpr float kBakedSizes[] = {16.0f, 24.0f, 32.0f, 48.0f, 64.0f};

  // The shared atlas, built on the first call.
  static UiFonts& Shared();
  // Starts building the shared atlas on a worker thread, so that it bakes while the game opens
  // its window and data; the first Shared() then finds it ready or waits for the rest.
  static void BuildAhead();

  ImFontAtlas& Atlas() { return atlas_; }
  // The font to draw `pixelSize` text with.
  const ImFont* Pick(bool bold, float pixelSize) const;
  // Any font: metrics scale linearly with size, so this measures text at every size.
  const ImFont* Measuring(bool bold) const { return Pick(bold, kBakedSizes[0]); }
  // True when the sans face was missing and the built-in font stands in.
  bool UsingFallback() const { return fallback_; }

  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

private:
  UiFonts();
  ImFontAtlas atlas_;
  std::vector<const ImFont*> regular_, bold_;  // one per baked size
  bool fallback_ = false;
};

}  // namespace sky
