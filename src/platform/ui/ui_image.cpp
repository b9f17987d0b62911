/*
 * Turns an image's settings into triangles on the widget's draw list. A plain rounded rectangle is
 * drawn directly; other shapes come from FillShape as points of a unit square, stretched over the
 * upright box. Rotation is left to the context's EndWidget.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>

#include "platform/ui/image_fill.h"
#include "platform/ui/ui_draw.h"

namespace sky {

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::Draw(UiDrawContext& context) {
  glm::vec4 drawColor = DrawColor(context.Alpha());
  std::string texturePath = sprite;
  if (material) {
    drawColor *= material->tint;
    if (!material->texture.empty()) texturePath = material->texture;
  }
  // Leaving before the texture lookup means an invisible image requests no picture.
  if (drawColor.a <= 0.0f) return;
  const ImU32 col = UiDrawColor(drawColor);
  const UiBox& box = context.Box();
  ImDrawList& list = context.List();

  const UiTexture texture = context.Texture(texturePath);
  const bool textured = texture.id != nullptr;
  if (type == ImageType::Simple && !textured && cornerRadius > 0.0f) {
    // The smaller scale keeps corners round when the axes differ: radius 10 at scale (2, 1) gives
    // 10 pixels.
    list.AddRectFilled({box.min.x, box.min.y}, {box.max.x, box.max.y}, col,
                       cornerRadius * std::min(context.PixelScale().x, context.PixelScale().y));
    return;
  }

  const std::vector<glm::vec2> fan = FillShape(type, fillMethod, fillOrigin, fillClockwise, fillAmount_);
  if (fan.size() < 3) return;
  if (textured) list.PushTextureID(texture.id);
  const glm::vec2 white = context.WhitePixelUv();
  const glm::vec2 size = box.Size();
  const int vertices = static_cast<int>(fan.size());
  const int triangles = vertices - 2;
  list.PrimReserve(triangles * 3, vertices);
  // Read after PrimReserve, which may restart the numbering at a new vertex offset, and before
  // PrimWriteVtx advances it.
  const ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const glm::vec2& p : fan) {
    const ImVec2 pos{box.min.x + p.x * size.x, box.max.y - p.y * size.y};
    ImVec2 uv{white.x, white.y};
    if (textured)
      uv = {uvRect.x + (uvRect.z - uvRect.x) * p.x, uvRect.y + (uvRect.w - uvRect.y) * (1.0f - p.y)};
    list.PrimWriteVtx(pos, uv, col);
  }
  // The triangles share the first point: five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
  for (int i = 0; i < triangles; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
  }
  if (textured) list.PopTextureID();
}

}  // namespace sky
