// What the renderer draws, checked on real offscreen frames: where things land on screen under
// the left-handed projection, that solids are seen from every side, fog, blending, letterbox
// bars, particles, shadows, missing textures and the debug overlay.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "platform/render/draw_preparation.h"
#include "platform/render/letterbox_bars.h"
#include "platform/render/light.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/surface_programs.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/terrain_shore.h"
#include "platform/scene/entity.h"
#include "support/log_capture.h"
#include "support/render/render_world.h"

namespace sky {
namespace {

using test::ColorDistance;
using test::RenderWorld;
using test::ToBytes;

// Unlit, so a pixel shows the material's colour as it is and can be compared with an exact value
// whatever lights the scene has.
MaterialPtr Flat(const glm::vec3& color, BlendMode blend = BlendMode::Opaque, float alpha = 1.0f) {
  auto material = std::make_shared<Material>("Flat", MaterialShader::Unlit);
  material->color = glm::vec4(color, alpha);
  material->blend = blend;
  return material;
}

// Returns the entity, which the scene owns, so a caller can add more components to it. Mesh and
// material are shared pointers: passing the same ones twice makes two entities share them.
Entity& AddMesh(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr material,
                const glm::vec3& position) {
  Entity& entity = scene.CreateEntity(name);
  entity.GetTransform().SetPosition(position);
  entity.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return entity;
}

const glm::u8vec4 kBlack{0, 0, 0, 255};

TEST(Renderer, LeftHandedViewPutsPlusXRightAndPlusYUp) {
  RenderWorld w({160, 90}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1});
    AddMesh(scene, "Right", primitives::Box(), Flat({1, 0, 0}), {3, 0, 10});
    AddMesh(scene, "Up", primitives::Box(), Flat({0, 1, 0}), {0, 2.5f, 10});
    // A 50 m box centred at z = -60 spans -85 to -35, wholly behind the camera. A projection that
    // let negative depth through would fill the picture with blue.
    AddMesh(scene, "Behind", primitives::Box(glm::vec3(50.0f)), Flat({0, 0, 1}), {0, 0, -60});
  });
  ASSERT_TRUE(w.Ok());
  const Image frame = w.RenderFrame();
  int redRight = 0, redLeft = 0, greenTop = 0, greenBottom = 0, blue = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const glm::u8vec4 p = frame.At(x, y);
      // Row 0 is the top of the image, so a small y counts as top. The tolerance of 8 allows for
      // rounding, and the middle column and row count as left and bottom, where nothing may
      // appear.
      if (ColorDistance(p, {255, 0, 0, 255}) < 8) (x > frame.width / 2 ? redRight : redLeft)++;
      if (ColorDistance(p, {0, 255, 0, 255}) < 8) (y < frame.height / 2 ? greenTop : greenBottom)++;
      if (ColorDistance(p, {0, 0, 255, 255}) < 8) blue++;
    }
  }
  EXPECT_GT(redRight, 20);
  EXPECT_EQ(redLeft, 0);
  EXPECT_GT(greenTop, 20);
  EXPECT_EQ(greenBottom, 0);
  EXPECT_EQ(blue, 0) << "what is behind the camera is not drawn";
}

TEST(Renderer, EveryPrimitiveShowsItsOutsideFromEverySide) {
  // A red marker sits inside each shape. Drawing the wrong faces (a winding or culling mistake)
  // shows the far inside wall, behind the marker, and the marker with it.
  struct Shape {
    const char* name;
    MeshPtr mesh;
    // Where the marker goes, which must be within the solid itself: the torus has a hole at its
    // centre, so its marker sits at x = 0.4, in the middle of the tube.
    glm::vec3 inside;
  };
  const Shape shapes[] = {
      {"box", primitives::Box(), {0, 0, 0}},
      {"sphere", primitives::Sphere(), {0, 0, 0}},
      {"cylinder", primitives::Cylinder({.radius = 0.5f, .height = 1.0f}), {0, 0, 0}},
      {"cone", primitives::Cone(), {0, -0.2f, 0}},
      {"torus", primitives::Torus({.majorRadius = 0.4f, .minorRadius = 0.25f}), {0.4f, 0, 0}},
  };
  const glm::vec3 sides[] = {{4, 0.3f, 0.2f},  {-4, 0.3f, 0.2f}, {0.3f, 4, 0.2f},
                             {0.3f, -4, 0.2f}, {0.2f, 0.3f, 4},  {0.2f, 0.3f, -4}};
  RenderWorld w({64, 64});
  ASSERT_TRUE(w.Ok());
  Scene& scene = w.GetScene();
  Camera& camera = RenderWorld::AddCamera(scene, {0, 0, -4}, {0, 0, 0});
  Entity& object = scene.CreateEntity("Object");
  auto& renderer = object.AddComponent<MeshRenderer>(nullptr, Flat({1, 1, 1}));
  Entity& marker = AddMesh(scene, "Marker", primitives::Box(glm::vec3(0.12f)), Flat({1, 0, 0}), {0, 0, 0});
  for (const Shape& shape : shapes) {
    renderer.mesh = shape.mesh;
    marker.GetTransform().SetPosition(shape.inside);
    for (const glm::vec3& side : sides) {
      SCOPED_TRACE(std::string(shape.name) + " from " + std::to_string(side.x) + "," +
                   std::to_string(side.y) + "," + std::to_string(side.z));
      Transform& t = camera.GetTransform();
      t.SetPosition(side);
      // The camera looks back at the origin along -side. From above or below, that direction is
      // almost parallel to +y, which cannot then fix the roll, so +z serves as up.
      t.SetRotation(
          Transform::LookRotation(-side, std::abs(side.y) > 1.0f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
      const Image frame = w.RenderFrame();
      int white = 0, red = 0;
      for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
          white += ColorDistance(frame.At(x, y), {255, 255, 255, 255}) < 8 ? 1 : 0;
          red += ColorDistance(frame.At(x, y), {255, 0, 0, 255}) < 8 ? 1 : 0;
        }
      }
      // Without this count a frame in which neither shape nor marker was drawn would pass the
      // check for red.
      EXPECT_GT(white, 60);
      EXPECT_EQ(red, 0);
    }
  }
}

TEST(Renderer, FogFadesToItsColourWithDistance) {
  struct Case {
    float distance;
    float fogAmount;
  };
  // With fog from 10 to 100, 5 is before the start, 55 gives (55 - 10) / 90 = 0.5 and 400 is past
  // the end. At 0.5 white becomes (0.6, 0.8, 0.7).
  const Case cases[] = {{5.0f, 0.0f}, {55.0f, 0.5f}, {400.0f, 1.0f}};
  const glm::vec3 fogColor(0.2f, 0.6f, 0.4f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    RenderWorld w({32, 32}, [&](Scene& scene) {
      RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1});
      auto& settings = scene.CreateEntity("Lighting").AddComponent<RenderSettings>();
      settings.fog = {.enabled = true,
                      .mode = FogMode::Linear,
                      .color = fogColor,
                      .matchSkyHorizon = false,
                      .start = 10.0f,
                      .end = 100.0f};
      // The wall grows with its distance, so it takes up the same share of the picture in the
      // three cases and the centre pixel hits it.
      const float size = c.distance * 2.0f;
      AddMesh(scene, "Wall", primitives::Box({size, size, 0.1f}), Flat({1, 1, 1}), {0, 0, c.distance});
    });
    ASSERT_TRUE(w.Ok());
    const Image frame = w.RenderFrame();
    const glm::vec3 expected = glm::mix(glm::vec3(1.0f), fogColor, c.fogAmount);
    EXPECT_LE(ColorDistance(frame.At(16, 16), ToBytes(expected)), 4);
  }
}

TEST(Renderer, TransparentSurfacesBlendOverWhatIsBehind) {
  RenderWorld w({32, 32}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1});
    AddMesh(scene, "Back", primitives::Box({20, 20, 0.1f}), Flat({0, 0, 1}), {0, 0, 10});
    AddMesh(scene, "Glass", primitives::Box({20, 20, 0.1f}), Flat({1, 0, 0}, BlendMode::Transparent, 0.5f),
            {0, 0, 5});
  });
  ASSERT_TRUE(w.Ok());
  const glm::u8vec4 p = w.RenderFrame().At(16, 16);
  // Half red over full blue is 127.5 in both channels. The mix is of the displayed values; mixing
  // in linear light would give about 188.
  EXPECT_NEAR(p.r, 128, 3);
  EXPECT_NEAR(p.b, 128, 3);
}

TEST(Renderer, LetterboxBarsCoverTopAndBottom) {
  RenderWorld w({40, 100}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1}, {1, 1, 1, 1});
    // Coverage is the share of the height for each bar, not for both: 0.2 of 100 rows is 20, so
    // rows 0..19 and 80..99 are black and 20..79 keep the white background.
    scene.CreateEntity("Bars").AddComponent<LetterboxBars>().coverage = 0.2f;
  });
  ASSERT_TRUE(w.Ok());
  Image frame = w.RenderFrame();
  for (int y : {0, 19, 80, 99}) EXPECT_EQ(frame.At(20, y), kBlack) << y;
  for (int y : {20, 50, 79}) EXPECT_EQ(frame.At(20, y), glm::u8vec4(255, 255, 255, 255)) << y;
  w.GetScene().Find("Bars")->SetActive(false);
  frame = w.RenderFrame();
  EXPECT_EQ(frame.At(20, 5), glm::u8vec4(255, 255, 255, 255)) << "gone once switched off";
}

TEST(Renderer, ParticlesShowUntilCleared) {
  RenderWorld w({48, 48}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {0, 0, -6}, {0, 0, 0});
    auto& effect = scene.CreateEntity("Sparks").AddComponent<ParticleEffect>();
    // Without speed or spread the particles stay at the origin, in the middle of the picture, and
    // an end factor of one keeps them from fading or darkening with age.
    effect.startSpeed = 0.0f;
    effect.coneRadius = 0.0f;
    effect.startSize = 3.0f;
    effect.rateOverTime = 30.0f;
    effect.endColorFactor = glm::vec4(1.0f);
  });
  ASSERT_TRUE(w.Ok());
  Image frame;
  for (int i = 0; i < 5; ++i) frame = w.RenderFrame();
  EXPECT_GT(ColorDistance(frame.At(24, 24), kBlack), 100);
  EXPECT_EQ(frame.At(2, 2), kBlack);
  auto* effect = w.GetScene().Find("Sparks")->GetComponent<ParticleEffect>();
  // Clear removes the live particles and Stop ends the emission; with Clear alone, the next frame
  // could emit new ones at the centre.
  effect->Stop();
  effect->Clear();
  EXPECT_EQ(w.RenderFrame().At(24, 24), kBlack);
}

// Paints its mesh green when prepared, counting the calls and the camera each came with.
class GreensWhenPrepared : public PreparedForDrawing {
public:
  int calls = 0;
  const Camera* camera = nullptr;
  void PrepareForDrawing(const Camera* drawnFrom) override {
    ++calls;
    camera = drawnFrom;
    // Needs a MeshRenderer on the same entity. Since the box starts red, a green pixel proves that
    // the change came in time for the frame.
    GetEntity().GetComponent<MeshRenderer>()->material = Flat({0, 1, 0});
  }
};

TEST(Renderer, PreparesEveryFrameForDrawingFromItsCameraBeforeDrawingIt) {
  RenderWorld w({48, 48}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {0, 0, -6}, {0, 0, 0});
    AddMesh(scene, "Board", primitives::Box(glm::vec3(4.0f)), Flat({1, 0, 0}), {0, 0, 0})
        .AddComponent<GreensWhenPrepared>();
  });
  ASSERT_TRUE(w.Ok());
  auto& board = *w.GetScene().Find("Board")->GetComponent<GreensWhenPrepared>();
  // The first frame is the telling one: had the call come after drawing, this frame would still be
  // red and only the next one green.
  EXPECT_LT(ColorDistance(w.RenderFrame().At(24, 24), ToBytes({0, 1, 0})), 10)
      << "prepared before it was drawn";
  w.RenderFrame();
  EXPECT_EQ(board.calls, 2) << "once a frame";
  EXPECT_EQ(board.camera, Camera::Main(w.GetRuntime()));
}

TEST(Renderer, SunCastsShadowsWhenTheQualityAllowsThem) {
  struct Case {
    int qualityLevel;
    int pixelLights;
    bool shadowed;
  };
  // The last case has a higher quality level than the second but no pixel lights, and still no
  // shadow: the level by itself is not enough.
  const Case cases[] = {{4, 4, true}, {2, 4, true}, {1, 0, false}, {3, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qualityLevel);
    RenderWorld w({64, 64}, [](Scene& scene) {
      // Looking straight down would leave the view parallel to the up direction, so the camera
      // stands 1 cm off in z. The sun does point straight down, and is given +z as up for the same
      // reason.
      RenderWorld::AddCamera(scene, {0, 20, -0.01f}, {0, 0, 0});
      Entity& sun = scene.CreateEntity("Sun");
      sun.GetTransform().SetRotation(Transform::LookRotation({0, -1, 0}, {0, 0, 1}));
      sun.AddComponent<Light>().shadowStrength = 1.0f;
      auto lit = std::make_shared<Material>("Ground");
      AddMesh(scene, "Ground", primitives::Plane({.width = 100, .depth = 100}), lit, {0, 0, 0});
      AddMesh(scene, "Roof", primitives::Box({4, 0.2f, 4}), lit, {6, 10, 0});
    });
    ASSERT_TRUE(w.Ok());
    w.GetRuntime().Settings().qualityLevel = c.qualityLevel;
    w.GetRuntime().Settings().pixelLightCount = c.pixelLights;
    // The roof hangs over x 4..8 m; seen from above, its shadow on the ground shows left of the
    // roof itself (pixels 43..54), and open ground far left.
    const Image frame = w.RenderFrame();
    // At the ground a pixel is about 0.36 m, so column 48, 16 from the centre, is near x = 5.8, in
    // the roof's shadow; the roof, nearer the camera, appears farther out.
    const glm::u8vec4 open = frame.At(10, 32), underRoof = frame.At(48, 32);
    if (c.shadowed)
      EXPECT_LT(underRoof.r + 40, open.r) << "open " << int(open.r) << " under " << int(underRoof.r);
    else
      EXPECT_NEAR(underRoof.r, open.r, 4);
  }
}

TEST(Renderer, SplattedTerrainMixesItsTexturesByWeight) {
  RenderWorld w({64, 32}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {10, 30, 5.0f}, {10, 0, 5.01f});
    Entity& ground = scene.CreateEntity("Terrain");
    auto& terrain = ground.AddComponent<TerrainRenderer>();
    terrain.heightField = HeightField::Flat(3, 2, 10.0f);
    terrain.coloring = TerrainColoring::Splat;
    // One weight set per sample, in the order of the heights: three along x, then the second row.
    // The middle samples give both textures weight 1; weights need not add up to one.
    terrain.splatWeights = {{1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0},
                            {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
    auto splat = std::make_shared<Material>("Splat", MaterialShader::TerrainSplat);
    splat->SetTexture("_Splat0", Texture::Solid({1, 0, 0, 1}));
    splat->SetTexture("_Splat1", Texture::Solid({0, 1, 0, 1}));
    splat->SetFloat("_SplatTiling", 1.0f);
    terrain.material = splat;
    terrain.Rebuild();
  });
  ASSERT_TRUE(w.Ok());
  // From 30 m up a pixel is about 1.1 m, so columns 24, 32 and 40 see x near 1.3, 10 and 18.7. The
  // outer two are not quite at the ends, so a little of the other colour is allowed.
  const Image frame = w.RenderFrame();
  // The camera looks down with +x to the right: weights run from all red (x = 0) to all green (x = 20).
  const glm::u8vec4 left = frame.At(24, 16), middle = frame.At(32, 16), right = frame.At(40, 16);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.g, 40);
  EXPECT_GT(right.g, 200);
  EXPECT_LT(right.r, 40);
  EXPECT_GT(middle.r, 60);
  EXPECT_GT(middle.g, 60);
}

TEST(Renderer, AShoreMaterialPaintsSandByHeightWithARaggedEdge) {
  // Ground rising 1 m every 10 m eastwards from 3 m under the sea, 480 m long so the edge's noise
  // shows along it; the samples themselves are all blue, so any yellow is the shader's sand.
  RenderWorld w({48, 96}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {60, 440, 240.0f}, {60, 0, 240.01f});
    Entity& sun = scene.CreateEntity("Sun");
    sun.GetTransform().SetRotation(Transform::LookRotation({0, -1, 0.01f}));
    auto& light = sun.AddComponent<Light>();
    light.shadows = false;
    light.intensity = 0.5f;  // the sand stays short of white
    Entity& ground = scene.CreateEntity("Terrain");
    auto& terrain = ground.AddComponent<TerrainRenderer>();
    terrain.heightField = HeightField::Flat(13, 49, 10.0f);
    // Sample x stands 10 * x m east at height x - 3, so the 13 columns go from -3 to 9 m; each row
    // is the same, which leaves the noise as the only thing that can vary along z.
    for (int z = 0; z < 49; ++z)
      for (int x = 0; x < 13; ++x)
        terrain.heightField.heights[static_cast<std::size_t>(z * 13 + x)] = x - 3.0f;
    terrain.coloring = TerrainColoring::VertexColors;
    terrain.sampleColors.assign(terrain.heightField.heights.size(), {0.1f, 0.2f, 0.9f, 1.0f});
    terrain.material = TerrainShoreMaterial({.seaLevel = 0.0f, .sandTop = 2.6f});
    terrain.Rebuild();
  });
  ASSERT_TRUE(w.Ok());
  const Image frame = w.RenderFrame();
  // Columns of the picture by height: +x runs to the right, 120 m across about 23 pixels.
  auto column = [&](float height) {
    // Height h lies (h + 3) * 10 m east. The camera is over x = 60, height 3, which is the centre
    // column 24, and one metre of height is 1.89 pixels across: height 1 gives 20.2, so column 20,
    // and height 6 gives 29.7, so column 30.
    return static_cast<int>(std::lround(24.0f + (height + 3.0f - 6.0f) * 1.89f));
  };
  auto isSand = [](glm::u8vec4 c) { return c.r > c.b + 20 && c.g > c.b + 10; };
  auto isGround = [](glm::u8vec4 c) { return c.b > c.r + 40; };
  int sandAt10 = 0, groundAt6 = 0, sandAtTop = 0, groundAtTop = 0;
  glm::ivec3 dry{0}, under{0};
  // The 80 rows leave out the top and bottom 8, near which the ground ends, so each row looked at
  // is ground.
  for (int y = 8; y < 88; ++y) {
    sandAt10 += isSand(frame.At(column(1.0f), y));
    groundAt6 += isGround(frame.At(column(6.0f), y));
    sandAtTop += isSand(frame.At(column(2.6f), y));
    groundAtTop += isGround(frame.At(column(2.6f), y));
    dry += glm::ivec3(frame.At(column(1.5f), y));
    under += glm::ivec3(frame.At(column(-2.0f), y));
  }
  EXPECT_EQ(sandAt10, 80) << "sand in the band above the sea";
  EXPECT_EQ(groundAt6, 80) << "the samples' own colour above it";
  // A straight edge would put nearly all rows of this column on one side; asking for more than 8
  // of each kind needs an edge that moves.
  EXPECT_GT(sandAtTop, 8) << "at the sand's top the edge wanders to either side";
  EXPECT_GT(groundAtTop, 8);
  EXPECT_LT(under.r + under.g, dry.r + dry.g) << "the sea bed is darker than the dry sand";
}

TEST(Renderer, ABumpMapChangesHowTheSunLightsASurface) {
  // Builds a fresh world for each bump map and returns the red value at the centre, or -1 if the
  // world could not start. Were that to happen in all three runs, the last check would still fail,
  // as -1 is not below -41.
  auto brightness = [](TexturePtr bump) {
    RenderWorld w({32, 32}, [&](Scene& scene) {
      RenderWorld::AddCamera(scene, {0, 0, -5}, {0, 0, 0});
      Entity& sun = scene.CreateEntity("Sun");
      sun.GetTransform().SetRotation(Transform::LookRotation({0, 0, 1}));  // shining where the camera looks
      sun.AddComponent<Light>().shadows = false;
      auto material = std::make_shared<Material>("Wall");
      material->color = {0.5f, 0.5f, 0.5f, 1.0f};
      if (bump) material->SetTexture("_BumpMap", bump);
      AddMesh(scene, "Wall", primitives::Box({8, 8, 0.1f}), material, {0, 0, 0});
    });
    if (!w.Ok()) return -1;
    return static_cast<int>(w.RenderFrame().At(16, 16).r);
  };
  const int plain = brightness(nullptr);
  // A normal map stores each component as (n + 1) / 2. (0.5, 0.5, 1) is therefore (0, 0, 1),
  // straight out of the surface, while (1, 0.5, 0.5) in the next run is (1, 0, 0), lying in the
  // surface at a right angle to the sun's direction.
  const int flatBump = brightness(Texture::Solid({0.5f, 0.5f, 1.0f, 1.0f}));
  const int tiltedBump = brightness(Texture::Solid({1.0f, 0.5f, 0.5f, 1.0f}));
  EXPECT_NEAR(flatBump, plain, 3) << "a flat normal map leaves the lighting alone";
  EXPECT_LT(tiltedBump, plain - 40) << "normals tilted away from the sun darken it";
}

TEST(Renderer, EverySurfaceProgramVariantBuilds) {
  // A variant with a compile error falls back to the plain program; the error only shows in the
  // log and in a surface losing its feature, so each combination a material can ask for is built.
  RenderWorld w({16, 16}, [](Scene& scene) { RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1}); });
  ASSERT_TRUE(w.Ok());
  test::LogCapture log;
  // A separate set of programs, made after the log capture so that compile errors land in it. The
  // world is there for its graphics context, which these programs need.
  SurfacePrograms programs([](GlProgram&) {});
  ASSERT_TRUE(programs.Ready());
  const GlProgram* plain = programs.Get(0);
  const unsigned lighting[] = {kSurfaceBump, kSurfaceShadow, kSurfaceSpecular, kSurfaceReflect};
  std::vector<unsigned> combinations = {kSurfaceUnlit, kSurfaceCloud};
  for (const unsigned kind :
       {0u, unsigned{kSurfaceSplat}, unsigned{kSurfaceWater}, unsigned{kSurfaceShore}}) {
    // Each mask picks lighting features by its bits: 5 is 0101, so bump and specular. Four kinds
    // with 16 masks make 64; the empty one is left out because it is the plain program itself, and
    // with unlit and cloud 65 are built.
    for (unsigned mask = 0; mask < 16; ++mask) {
      unsigned features = kind;
      for (unsigned bit = 0; bit < 4; ++bit)
        if (mask & (1u << bit)) features |= lighting[bit];
      if (features != 0) combinations.push_back(features);
    }
  }
  for (unsigned features : combinations) {
    const GlProgram* program = programs.Get(features);
    ASSERT_NE(program, nullptr) << features;
    EXPECT_TRUE(program->Valid()) << features;
    EXPECT_NE(program, plain) << "variant " << features << " fell back to the plain program";
  }
  EXPECT_TRUE(log.Lines(spdlog::level::err).empty()) << log.Lines(spdlog::level::err).front();
}

TEST(Renderer, CloudPuffsFaceTheCameraFromEverySideSunlitOnTopAndVanishCloseUp) {
  // One puff 10 m across at the origin, laid out as the cloud program reads it: each corner's
  // normal is its offset across and up from the centre, with the half width.
  constexpr float kHalf = 5.0f;
  auto puff = std::make_shared<Mesh>();
  for (const glm::vec2 corner : {glm::vec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
    puff->positions.push_back(glm::vec3(corner * kHalf, 0.0f));
    puff->normals.push_back(glm::vec3(corner * kHalf, kHalf));
    puff->uvs.push_back(corner * 0.5f + 0.5f);
  }
  puff->indices = {0, 1, 2, 0, 2, 3};
  puff->MarkChanged();
  auto cloud = std::make_shared<Material>("Cloud", MaterialShader::Cloud);
  cloud->blend = BlendMode::Transparent;
  cloud->doubleSided = true;
  struct Case {
    const char* from;
    glm::vec3 camera;
    bool seen;
  };
  // The puff is flat: a mesh that did not turn to the camera would be edge-on from the side.
  const Case cases[] = {{"the front", {0, 0, -30}, true},
                        {"the side", {30, 0, 0}, true},
                        {"behind and a little above", {-15, 4, 25}, true},
                        {"inside it", {0, 0, -2}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    RenderWorld w({32, 32}, [&](Scene& scene) {
      RenderWorld::AddCamera(scene, c.camera, {0, 0, 0});
      AddMesh(scene, "Puff", puff, cloud, {0, 0, 0});
    });
    ASSERT_TRUE(w.Ok());
    const Image frame = w.RenderFrame();
    // From about 30 m the puff covers some nine pixels, so rows 13 and 19 are both on it, above
    // and below the middle, while (1, 1) is clear sky to compare with.
    const glm::u8vec4 sky = frame.At(1, 1), top = frame.At(16, 13), bottom = frame.At(16, 19);
    if (!c.seen) {
      EXPECT_LT(ColorDistance(frame.At(16, 16), sky), 4) << "a puff the camera is inside is not drawn";
      continue;
    }
    EXPECT_GT(ColorDistance(frame.At(16, 16), sky), 40);
    EXPECT_GT(top.r, bottom.r + 10) << "the top is lit, the base in shade";
  }
}

TEST(Renderer, MissingTextureDrawsAVisiblePlaceholderAndLogsOnce) {
  test::LogCapture log;
  const std::string missing = (std::filesystem::temp_directory_path() / "skyfarer-missing-wall.png").string();
  RenderWorld w({64, 64}, [&](Scene& scene) {
    RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1});
    auto material = Flat({1, 1, 1});
    material->mainTexture = Texture::Load(missing);
    AddMesh(scene, "Wall", primitives::Box({4, 4, 0.1f}), material, {0, 0, 3});
  });
  ASSERT_TRUE(w.Ok());
  Image frame;
  // Three frames, so that a texture tried again on each would log three times instead of once.
  for (int i = 0; i < 3; ++i) frame = w.RenderFrame();
  int magenta = 0, black = 0;
  for (int y = 16; y < 48; ++y) {
    for (int x = 16; x < 48; ++x) {
      magenta += ColorDistance(frame.At(x, y), {255, 0, 255, 255}) < 8 ? 1 : 0;
      // Black is the background's colour too, but the wall, 4 m wide and 3 m away, covers this
      // middle part, so black here comes from the placeholder's pattern.
      black += frame.At(x, y) == kBlack ? 1 : 0;
    }
  }
  EXPECT_GT(magenta, 100);
  EXPECT_GT(black, 100);
  EXPECT_EQ(log.Count(missing), 1);
}

TEST(Renderer, InterfaceTexturesAndFontAtlasReachTheScreen) {
  test::LogCapture log;
  RenderWorld w({64, 64});
  ASSERT_TRUE(w.Ok());
  UiRenderTarget* target = w.GetRuntime().Service<UiRenderTarget>();
  ASSERT_EQ(target, &w.GetRenderer());
  EXPECT_EQ(target->PixelSize(), glm::ivec2(64, 64));
  const UiTexture missing = target->LoadTexture("textures/no-such-badge.png");
  EXPECT_TRUE(missing.placeholder);
  EXPECT_NE(missing.id, nullptr);
  EXPECT_EQ(target->LoadTexture("textures/no-such-badge.png").id, missing.id) << "cached";
  EXPECT_EQ(log.Count("no-such-badge.png"), 1);
}

TEST(Renderer, DebugOverlayTogglesWithF3AndCountsDrawCalls) {
  const glm::u8vec4 white(255, 255, 255, 255);
  RenderWorld w({200, 120}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1}, {1, 1, 1, 1});
    // Made once and passed to both entities, so that the two boxes share one mesh and one material
    // and can join in a single draw.
    const MeshPtr box = primitives::Box();
    const MaterialPtr red = Flat({1, 0, 0});
    AddMesh(scene, "A", box, red, {0, 0, 5});
    AddMesh(scene, "B", box, red, {1, 0, 6});
  });
  ASSERT_TRUE(w.Ok());
  Image frame = w.RenderFrame();
  EXPECT_FALSE(w.GetRenderer().OverlayVisible());
  EXPECT_EQ(frame.At(12, 12), white);
  EXPECT_EQ(w.GetRenderer().Stats().drawCalls, 1)
      << "two boxes of one mesh and material are one instanced draw";
  EXPECT_EQ(w.GetRenderer().Stats().visible, 2);

  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.scancode = SDL_SCANCODE_F3;
  w.Host().HandleEvent(press);
  frame = w.RenderFrame();
  EXPECT_TRUE(w.GetRenderer().OverlayVisible());
  EXPECT_NE(frame.At(12, 12), white) << "the overlay's panel";
  const std::string text = w.GetRenderer().OverlayText();
  for (const char* part : {"frame", "physics", "render", "draw calls"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST(Renderer, ScreenshotsAreWrittenTopRowFirst) {
  const auto file = std::filesystem::temp_directory_path() / "skyfarer-shots" / "top.png";
  // Removes what an earlier run may have left, so the file found later is this run's and its
  // folder had to be created.
  std::filesystem::remove_all(file.parent_path());
  RenderWorld w({40, 30}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1});
    AddMesh(scene, "High", primitives::Box({20, 2, 0.1f}), Flat({1, 0, 0}), {0, 1.5f, 3});
  });
  ASSERT_TRUE(w.Ok());
  // Asked for before the frame, because the request is met by the frame rendered next.
  w.Host().RequestScreenshot(file);
  const Image frame = w.RenderFrame();
  int width = 0, height = 0, channels = 0;
  stbi_uc* png = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(png, nullptr) << "written into a folder made for it";
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 30);
  // Four bytes a pixel, so row 2, column 20 starts at (2 * 40 + 20) * 4 = 400. The red box is in
  // the upper half only; an image written bottom row first would have it at row 27.
  EXPECT_EQ(png[(2 * 40 + 20) * 4 + 0], 255) << "red near the top";
  EXPECT_EQ(png[(27 * 40 + 20) * 4 + 0], 0) << "black near the bottom";
  EXPECT_EQ(frame.At(20, 2).r, 255);
  stbi_image_free(png);
  std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace sky
