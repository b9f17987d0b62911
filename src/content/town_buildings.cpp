#include "content/town_buildings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/data/building_parts.h"
#include "content/model_builder.h"
#include "platform/render/texture.h"

namespace sky {
namespace {

using data::BuildingLook;
using data::FacadeStyle;
using data::GroundFloor;
using data::StableRandom;

// The atlas: kRows rows of kBays bays, each bay kCell pixels square (one bay of one storey).
constexpr int kCell = 64;
constexpr int kBays = 8;
constexpr int kRows = 8;
constexpr int kSize = kCell * kBays;
enum Row { kSash, kPaired, kShutter, kRibbon, kCurtain, kShops, kDoors, kPlain };
constexpr const char* kFacadeTexture = "town facades";

// Texture values multiply the vertex colour: 1 shows the wall's own colour.
constexpr float kWall = 0.9f;
constexpr glm::vec3 kLightFrame{1.0f};
constexpr glm::vec3 kDarkFrame{0.3f, 0.31f, 0.33f};

class Picture {
public:
  Picture() : rgba_(std::size_t(kSize * kSize * 4), 255) {}
  // Fills the rectangle [x0, x1) x [y0, y1) of the cell at (bay, row), top left first.
  void Fill(int bay, int row, int x0, int y0, int x1, int y1, const glm::vec3& colour) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(bay * kCell + x, row * kCell + y, colour);
  }
  // A pane of glass, lighter towards its top where it shows the sky.
  void Pane(int bay, int row, int x0, int y0, int x1, int y1, const glm::vec3& tone) {
    for (int y = y0; y < y1; ++y) {
      const float t = float(y - y0) / float(std::max(1, y1 - y0 - 1));
      const glm::vec3 c = tone * (1.2f - 0.35f * t);
      for (int x = x0; x < x1; ++x) Set(bay * kCell + x, row * kCell + y, c);
    }
  }
  // A frame `width` pixels wide round [x0, x1) x [y0, y1) with the pane inside.
  void Window(int bay, int row, int x0, int y0, int x1, int y1, int width, const glm::vec3& frame,
              const glm::vec3& tone) {
    Fill(bay, row, x0, y0, x1, y1, frame);
    Pane(bay, row, x0 + width, y0 + width, x1 - width, y1 - width, tone);
  }
  std::vector<std::uint8_t> Take() { return std::move(rgba_); }

private:
  void Set(int x, int y, const glm::vec3& c) {
    std::uint8_t* p = &rgba_[std::size_t((y * kSize + x) * 4)];
    for (int i = 0; i < 3; ++i) p[i] = std::uint8_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
  }
  std::vector<std::uint8_t> rgba_;
};

// What shows behind one window: mostly dark glass, some panes catching the sky, a few curtains.
glm::vec3 GlassTone(StableRandom& random) {
  const float pick = random.Unit();
  if (pick < 0.30f) return {0.11f, 0.13f, 0.17f};
  if (pick < 0.62f) return {0.20f, 0.25f, 0.32f};
  if (pick < 0.84f) return {0.40f, 0.50f, 0.62f};
  if (pick < 0.92f) return {0.58f, 0.66f, 0.76f};
  return {0.70f, 0.62f, 0.50f};  // drawn curtains
}

// Every storey's wall has a string course at its foot, so the storeys read from afar.
void Wall(Picture& p, int bay, int row) {
  p.Fill(bay, row, 0, 0, kCell, kCell, glm::vec3(kWall));
  p.Fill(bay, row, 0, kCell - 3, kCell, kCell, glm::vec3(0.78f));
}

void Sash(Picture& p, int bay, int row, StableRandom& random) {
  Wall(p, bay, row);
  p.Window(bay, row, 19, 12, 45, 46, 2, kLightFrame, GlassTone(random));
  p.Fill(bay, row, 31, 14, 33, 44, kLightFrame);  // glazing bars
  p.Fill(bay, row, 21, 26, 43, 27, kLightFrame);
  p.Fill(bay, row, 17, 46, 47, 49, kLightFrame);  // sill and its shadow
  p.Fill(bay, row, 18, 49, 46, 50, glm::vec3(0.62f));
}

void Paired(Picture& p, int bay, int row, StableRandom& random) {
  Wall(p, bay, row);
  for (int x : {8, 36}) {
    p.Window(bay, row, x, 10, x + 20, 50, 2, kDarkFrame, GlassTone(random));
    p.Fill(bay, row, x + 2, 21, x + 18, 22, kDarkFrame);
    p.Fill(bay, row, x - 1, 50, x + 21, 52, glm::vec3(0.7f));
  }
}

void Shutter(Picture& p, int bay, int row, StableRandom& random) {
  Wall(p, bay, row);
  p.Fill(bay, row, 11, 4, 53, 8, kLightFrame);  // lintel
  p.Window(bay, row, 22, 8, 42, 54, 2, kLightFrame, GlassTone(random));
  p.Fill(bay, row, 31, 10, 33, 52, kLightFrame);
  p.Fill(bay, row, 24, 23, 40, 24, kLightFrame);
  p.Fill(bay, row, 24, 38, 40, 39, kLightFrame);
  constexpr glm::vec3 kShutters[] = {
      {0.36f, 0.52f, 0.40f}, {0.36f, 0.46f, 0.62f}, {0.62f, 0.60f, 0.56f}, {0.56f, 0.30f, 0.24f}};
  const glm::vec3 shutter = random.Pick(kShutters);
  for (int x : {13, 43}) {
    p.Fill(bay, row, x, 8, x + 8, 54, shutter);
    for (int y = 10; y < 53; y += 3) p.Fill(bay, row, x + 1, y, x + 7, y + 1, shutter * 0.75f);
  }
}

void Ribbon(Picture& p, int bay, int row, StableRandom& random) {
  Wall(p, bay, row);
  p.Fill(bay, row, 0, 13, kCell, 47, kDarkFrame);
  p.Pane(bay, row, 0, 14, kCell, 46, GlassTone(random));
  p.Pane(bay, row, 33, 14, kCell, 46, GlassTone(random));
  p.Fill(bay, row, 0, 14, 2, 46, kDarkFrame);  // mullions, the bay's edge and its middle
  p.Fill(bay, row, 31, 14, 33, 46, kDarkFrame);
}

// Glass from floor to floor: the vertex colour is the glass's tint, so the panes are brighter here.
void Curtain(Picture& p, int bay, int row, StableRandom& random) {
  constexpr glm::vec3 kPanes[] = {{0.34f, 0.40f, 0.48f},
                                  {0.50f, 0.58f, 0.68f},
                                  {0.26f, 0.30f, 0.36f},
                                  {0.66f, 0.72f, 0.80f},
                                  {0.42f, 0.48f, 0.56f}};
  p.Pane(bay, row, 0, 0, 32, 56, random.Pick(kPanes));
  p.Pane(bay, row, 32, 0, kCell, 56, random.Pick(kPanes));
  p.Fill(bay, row, 0, 56, kCell, kCell, glm::vec3(0.62f));  // the floor slab's spandrel
  p.Fill(bay, row, 0, 0, 2, 56, glm::vec3(0.36f));
  p.Fill(bay, row, 31, 0, 33, 56, glm::vec3(0.42f));
  p.Fill(bay, row, 2, 18, kCell, 19, glm::vec3(0.42f));
}

// Under a fascia in the shop's colour (the ground floor's vertex colour): display windows, and a
// glass door every few bays.
void Shop(Picture& p, int bay, int row, StableRandom& random) {
  p.Fill(bay, row, 0, 0, kCell, kCell, glm::vec3(1.0f));
  p.Fill(bay, row, 0, 13, kCell, 15, glm::vec3(0.25f));
  constexpr glm::vec3 kShopGlass[] = {
      {0.36f, 0.40f, 0.46f}, {0.55f, 0.60f, 0.66f}, {0.70f, 0.66f, 0.56f}, {0.46f, 0.54f, 0.62f}};
  if (bay % 3 == 0) {
    p.Window(bay, row, 4, 19, 20, 56, 2, kDarkFrame, random.Pick(kShopGlass));
    p.Window(bay, row, 44, 19, 60, 56, 2, kDarkFrame, random.Pick(kShopGlass));
    p.Window(bay, row, 23, 19, 41, kCell, 2, kDarkFrame, glm::vec3(0.3f, 0.34f, 0.4f));
    p.Fill(bay, row, 38, 40, 39, 46, glm::vec3(0.85f));  // the handle
  } else {
    p.Window(bay, row, 4, 19, 60, 56, 2, kDarkFrame, random.Pick(kShopGlass));
    p.Fill(bay, row, 31, 21, 33, 54, kDarkFrame);
  }
  p.Fill(bay, row, 0, 56, kCell, kCell, glm::vec3(0.55f));  // stall riser
}

// A house's ground floor: the door in bay 0 (the builder puts it mid-front), windows elsewhere.
void Door(Picture& p, int bay, int row, StableRandom& random) {
  if (bay != 0) {
    Sash(p, bay, row, random);
    return;
  }
  Wall(p, bay, row);
  constexpr glm::vec3 kDoors[] = {
      {0.42f, 0.28f, 0.18f}, {0.22f, 0.34f, 0.26f}, {0.56f, 0.18f, 0.16f}, {0.20f, 0.26f, 0.42f}};
  p.Fill(bay, row, 21, 14, 43, kCell - 2, kLightFrame);
  p.Fill(bay, row, 23, 23, 41, kCell - 2, random.Pick(kDoors));
  p.Pane(bay, row, 23, 16, 41, 21, glm::vec3(0.3f, 0.36f, 0.44f));  // fanlight
  p.Fill(bay, row, 37, 42, 39, 45, glm::vec3(0.9f, 0.8f, 0.4f));
  p.Fill(bay, row, 18, kCell - 2, 46, kCell, glm::vec3(0.7f));  // step
}

Texture::Painted PaintFacades() {
  Picture picture;
  StableRandom random(0x66616361646573ull);
  using Painter = void (*)(Picture&, int, int, StableRandom&);
  const Painter painters[kRows - 1] = {Sash, Paired, Shutter, Ribbon, Curtain, Shop, Door};
  for (int row = 0; row < kRows - 1; ++row)
    for (int bay = 0; bay < kBays; ++bay) painters[row](picture, bay, row, random);
  // Row kPlain stays white.
  return {.width = kSize, .height = kSize, .rgba = picture.Take()};
}

int RowOf(FacadeStyle style) {
  switch (style) {
    case FacadeStyle::Sash:
      return kSash;
    case FacadeStyle::Paired:
      return kPaired;
    case FacadeStyle::Shutter:
      return kShutter;
    case FacadeStyle::Ribbon:
      return kRibbon;
    case FacadeStyle::Curtain:
      return kCurtain;
  }
  return kPlain;
}

constexpr glm::vec2 kPlainUv{0.5f, (float(kPlain) + 0.5f) / float(kRows)};

struct Side {
  glm::vec3 normal;
  glm::vec3 along;  // cross(along, up) == normal: the winding of the renderer's boxes
  glm::vec3 start;  // the wall's lower corner where `along` starts
  float length = 0.0f;
};

// One storey of one wall: a quad spanning `bays` bays of `row` from bay `firstBay` on.
void AppendStorey(Mesh& mesh, const glm::mat4& placement, const Side& wall, float y0, float y1, int row,
                  int firstBay, int bays, const glm::vec3& colour) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  // Half a texel in from the row's edges: the neighbouring rows stay out of the filtering.
  const float top = (float(row) * kCell + 0.5f) / kSize, bottom = (float(row + 1) * kCell - 0.5f) / kSize;
  const float u0 = float(firstBay) / kBays, u1 = float(firstBay + bays) / kBays;
  const glm::vec3 normal = glm::normalize(glm::mat3(placement) * wall.normal);
  const struct {
    float along, y;
    glm::vec2 uv;
  } corners[] = {{0.0f, y0, {u0, bottom}},
                 {wall.length, y0, {u1, bottom}},
                 {wall.length, y1, {u1, top}},
                 {0.0f, y1, {u0, top}}};
  for (const auto& c : corners) {
    const glm::vec3 local = wall.start + wall.along * c.along + glm::vec3(0.0f, c.y, 0.0f);
    mesh.positions.push_back(glm::vec3(placement * glm::vec4(local, 1.0f)));
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(c.uv);
    mesh.colors.push_back(glm::vec4(colour, 1.0f));
  }
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AppendFacades(Mesh& mesh, const data::BuildingData& b, const BuildingLook& look,
                   const glm::mat4& placement) {
  const float hw = b.footprint.x * 0.5f, hd = b.footprint.y * 0.5f;
  const Side walls[] = {
      {{0, 0, 1}, {1, 0, 0}, {-hw, 0, hd}, b.footprint.x},    // the front
      {{0, 0, -1}, {-1, 0, 0}, {hw, 0, -hd}, b.footprint.x},  // the back
      {{1, 0, 0}, {0, 0, -1}, {hw, 0, hd}, b.footprint.y},
      {{-1, 0, 0}, {0, 0, 1}, {-hw, 0, -hd}, b.footprint.y},
  };
  // Whatever the arrays held so far gets neutral values, so the new vertices line up with them.
  mesh.normals.resize(mesh.positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
  mesh.colors.resize(mesh.positions.size(), glm::vec4(1.0f));
  mesh.uvs.resize(mesh.positions.size(), kPlainUv);
  StableRandom random(look.seed ^ 0x77696e646f7773ull);
  const int floors = std::max(1, b.floors);
  // Shops get a taller ground floor; the storeys above share what is left.
  const float storey = b.height / float(floors);
  const float ground = look.groundFloor == GroundFloor::Shops && floors > 1 ? storey * 1.3f : storey;
  const float upper = floors > 1 ? (b.height - ground) / float(floors - 1) : storey;
  auto levelY = [&](int k) { return k == 0 ? 0.0f : k == floors ? b.height : ground + upper * float(k - 1); };
  const int styleRow = RowOf(look.style);
  for (std::size_t w = 0; w < std::size(walls); ++w) {
    const Side& wall = walls[w];
    const bool front = w == 0;
    int bays = std::max(1, int(std::lround(wall.length / look.bayWidth)));
    // A front door stands in the middle bay: an odd number of them.
    if (front && look.groundFloor == GroundFloor::Door)
      bays = std::max(1, int(std::lround((wall.length / look.bayWidth - 1.0f) * 0.5f)) * 2 + 1);
    for (int k = 0; k < floors; ++k) {
      int row = styleRow;
      glm::vec3 colour = look.walls;
      int firstBay = int(random.Next() % kBays);
      if (k == 0 && look.groundFloor == GroundFloor::Shops) {
        row = kShops;
        colour = look.groundColour;
      } else if (k == 0 && look.groundFloor == GroundFloor::Door && front) {
        row = kDoors;
        firstBay = (kBays - bays / 2 % kBays) % kBays;  // bay 0 of the row, the door, mid-front
      }
      AppendStorey(mesh, placement, wall, levelY(k), levelY(k + 1), row, firstBay, bays, colour);
    }
  }
}

// Gives every triangle from `firstIndex` on vertices of its own with the triangle's normal; those
// triangles use only vertices from `firstVertex` on.
void Facet(Mesh& mesh, std::size_t firstVertex, std::size_t firstIndex) {
  const std::vector<glm::vec3> positions(mesh.positions.begin() + std::ptrdiff_t(firstVertex),
                                         mesh.positions.end());
  const std::vector<glm::vec3> normals(mesh.normals.begin() + std::ptrdiff_t(firstVertex),
                                       mesh.normals.end());
  const std::vector<glm::vec4> colours(mesh.colors.begin() + std::ptrdiff_t(firstVertex), mesh.colors.end());
  const std::vector<std::uint32_t> indices(mesh.indices.begin() + std::ptrdiff_t(firstIndex),
                                           mesh.indices.end());
  mesh.positions.resize(firstVertex);
  mesh.normals.resize(firstVertex);
  mesh.colors.resize(firstVertex);
  mesh.uvs.resize(std::min(mesh.uvs.size(), firstVertex));
  mesh.indices.resize(firstIndex);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::size_t a = indices[i] - firstVertex, b = indices[i + 1] - firstVertex,
                      c = indices[i + 2] - firstVertex;
    glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    const float length = glm::length(n);
    if (length < 1e-8f) continue;  // a sliver at a cone's tip
    n /= length;
    // Whichever way the winding turns, the face keeps the side its smooth normals faced.
    if (glm::dot(n, normals[a] + normals[b] + normals[c]) < 0.0f) n = -n;
    for (std::size_t v : {a, b, c}) {
      mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
      mesh.positions.push_back(positions[v]);
      mesh.normals.push_back(n);
      mesh.colors.push_back(colours[v]);
    }
  }
}

}  // namespace

void AppendBuilding(Mesh& mesh, const data::BuildingData& building, const glm::mat4& placement) {
  std::vector<data::ModelPart> parts = data::BuildingParts(building);
  // The walls box is the collider; its faces are drawn as the facades instead.
  std::erase_if(parts, [](const data::ModelPart& part) { return part.name == "walls"; });
  const std::size_t first = mesh.positions.size();
  for (const data::ModelPart& part : parts) {
    const std::size_t firstVertex = mesh.positions.size(), firstIndex = mesh.indices.size();
    AppendParts(mesh, {part}, placement);
    // A pitched roof's few sides are flat planes: the round shapes' smooth normals would shade
    // each slope as a curve, and the slopes of a hip's parts differently from each other.
    const bool pitched =
        (part.primitive == data::Primitive::Cone || part.primitive == data::Primitive::Cylinder) &&
        part.segments > 0 && part.segments <= 4;
    if (pitched) Facet(mesh, firstVertex, firstIndex);
  }
  UsePlainFacade(mesh, first);
  AppendFacades(mesh, building, data::LookOf(building), placement);
}

void UsePlainFacade(Mesh& mesh, std::size_t first) {
  mesh.uvs.resize(mesh.positions.size(), kPlainUv);
  std::fill(mesh.uvs.begin() + std::ptrdiff_t(std::min(first, mesh.uvs.size())), mesh.uvs.end(), kPlainUv);
}

MaterialPtr SceneryMaterial() {
  static const MaterialPtr material = [] {
    Texture::RegisterPainter(kFacadeTexture, PaintFacades);
    auto scenery = WhiteMaterial()->Clone();
    scenery->name = "scenery facades";
    scenery->mainTexture = Texture::Load(kFacadeTexture);
    scenery->mainTexture->wrap = TextureWrap::Repeat;
    return scenery;
  }();
  return material;
}

}  // namespace sky
