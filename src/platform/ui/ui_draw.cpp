/*
 * Lets widgets draw upright in window pixels and turns their vertices afterwards. BeginWidget
 * takes scale, pivot and box from the rectangle's laid-out map and marks the end of the vertex
 * buffer. EndWidget has to follow on the same list, because it rewrites everything from that mark
 * on.
 */
#include "platform/ui/ui_draw.h"

#include <algorithm>

#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_rect.h"

namespace sky {

ImU32 UiDrawColor(const glm::vec4& color) {
  // Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128.
  auto channel = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (channel(color.a) << IM_COL32_A_SHIFT) | (channel(color.b) << IM_COL32_B_SHIFT) |
         (channel(color.g) << IM_COL32_G_SHIFT) | (channel(color.r) << IM_COL32_R_SHIFT);
}

UiTexture UiDrawContext::Texture(const std::string& assetPath) {
  if (!target_ || assetPath.empty()) return {};
  return target_->LoadTexture(assetPath);
}

ImTextureID UiDrawContext::FontTexture() const { return fonts_.Atlas().TexID; }

glm::vec2 UiDrawContext::WhitePixelUv() const {
  const ImVec2 uv = fonts_.Atlas().TexUvWhitePixel;
  return {uv.x, uv.y};
}

glm::vec2 UiDrawContext::UprightPoint(glm::vec2 local) const {
  return pivotScreen_ + glm::vec2(local.x * pixelScale_.x, -local.y * pixelScale_.y);
}

void UiDrawContext::BeginWidget(const UiRect& rect, float alpha) {
  rect_ = &rect;
  alpha_ = alpha;
  const UiAffine& m = rect.ScreenFromLocal();
  // Column lengths keep the scale but lose turn and sign, so a mirrored map counts as rotated
  // below and gets its flip back in EndWidget.
  pixelScale_ = {glm::length(m.x), glm::length(m.y)};
  pivotScreen_ = m.origin;
  // Window y runs down, so an unrotated widget maps local +y to screen -y.
  rotated_ = !(m.IsAxisAligned() && m.x.x >= 0.0f && m.y.y <= 0.0f);
  const UiBox local = rect.LocalRect();
  const glm::vec2 a = UprightPoint(local.min);
  const glm::vec2 b = UprightPoint(local.max);
  // The y flip puts local.min at the bottom-left, so the corners are sorted again to make min the
  // top-left.
  box_ = {glm::min(a, b), glm::max(a, b)};
  firstVertex_ = list_.VtxBuffer.Size;
}

void UiDrawContext::EndWidget() {
  if (!rotated_ || !rect_) return;
  // upright -> local -> screen, applied to what this widget added.
  const UiAffine& m = rect_->ScreenFromLocal();
  for (int i = firstVertex_; i < list_.VtxBuffer.Size; ++i) {
    ImVec2& pos = list_.VtxBuffer[i].pos;
    const glm::vec2 local{(pos.x - pivotScreen_.x) / pixelScale_.x,
                          -(pos.y - pivotScreen_.y) / pixelScale_.y};
    const glm::vec2 p = m.Apply(local);
    pos = ImVec2(p.x, p.y);
  }
}

}  // namespace sky
