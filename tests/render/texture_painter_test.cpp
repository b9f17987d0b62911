// Painted textures: a registered painter gives Load(name) its pixels, painted once and only when
// the pixels are first needed; a painter that fails leaves the visible placeholder.
#include <gtest/gtest.h>

#include "platform/render/texture.h"

namespace sky {
namespace {

TEST(TexturePainter, PaintsOnceWhenThePixelsAreFirstNeededAndFailsToThePlaceholder) {
  int painted = 0;
  Texture::RegisterPainter("generated/test_red", [&painted] {
    ++painted;
    return Texture::Painted{.width = 2, .height = 1, .rgba = {255, 0, 0, 255, 255, 0, 0, 255}};
  });
  const TexturePtr red = Texture::Load("generated/test_red");
  EXPECT_EQ(painted, 0) << "loading alone paints nothing (headless runs never draw)";
  EXPECT_EQ(red->Width(), 2);
  EXPECT_EQ(red->Pixels()[0], 255);
  red->Pixels();
  EXPECT_EQ(painted, 1);
  EXPECT_FALSE(red->IsPlaceholder());

  Texture::RegisterPainter("generated/test_broken", [] { return Texture::Painted{.width = 4, .height = 4}; });
  EXPECT_TRUE(Texture::Load("generated/test_broken")->IsPlaceholder());
}

}  // namespace
}  // namespace sky
