/*
 * Reads a mesh from OBJ text in one pass, line by line. Position, uv and normal lines fill lookup
 * lists; each face line then resolves its corners against what has been read so far, merges
 * repeated corners into shared vertices and emits triangles. Z is negated on positions and
 * normals, and the winding is swapped to match. Bad input throws AssetError, so a returned mesh
 * has at least one triangle.
 */
#include "platform/render/mesh_file.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/app/asset_paths.h"

namespace sky {
namespace {

// Splits one line into tokens, consuming `rest`; an empty token means the line is used up. '\r'
// counts as blank, so files with CRLF line ends parse alike. Tokens are views into the caller's
// text.
struct LineReader {
  std::string_view rest;
  std::string_view NextToken() {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\r'))
      rest.remove_prefix(1);
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t' && rest[end] != '\r') ++end;
    std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    return token;
  }
};

// The whole token must be a number, so "1.5x" fails. std::from_chars rejects a leading '+', hence
// the skip, but accepts "inf" and "nan", hence the isfinite test.
bool ParseFloat(std::string_view token, float& out) {
  if (token.empty()) return false;
  const char* begin = token.data();
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, token.data() + token.size(), out);
  return ec == std::errc() && ptr == token.data() + token.size() && std::isfinite(out);
}

// Indices count from 1, or backwards from -1. Refusing 0 also leaves it free to mark an absent
// field in a face corner.
bool ParseIndex(std::string_view token, long& out) {
  if (token.empty()) return false;
  auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
  return ec == std::errc() && ptr == token.data() + token.size() && out != 0;
}

}  // namespace

MeshPtr ParseObjMesh(std::string_view text, const std::string& fileName) {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  bool anyColor = false;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = fileName;
  // One output vertex per distinct (position, uv, normal) triple.
  std::map<std::tuple<long, long, long>, std::uint32_t> vertexOf;
  bool faceUsesUv = false, faceUsesNormal = false;

  int lineNumber = 0;
  // Returns the error instead of throwing it, so that `throw` stays visible at the call.
  // lineNumber is captured by reference and gives the line being read.
  auto fail = [&](const std::string& message) -> AssetError {
    return AssetError(fmt::format("{}:{}: {}", fileName, lineNumber, message));
  };
  // Turns a file index into a zero-based one: with 8 entries, 1 gives 0, -1 gives 7, and 9 or -9
  // throws. `count` is the number read so far, so a face can't refer to later lines.
  auto resolve = [&](long index, std::size_t count, const char* what) -> long {
    const long resolved = index < 0 ? static_cast<long>(count) + index : index - 1;
    if (resolved < 0 || resolved >= static_cast<long>(count)) {
      throw fail(fmt::format("{} index {} out of range (have {})", what, index, count));
    }
    return resolved;
  };

  while (!text.empty()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    LineReader line{text.substr(0, newline)};
    // The last line may lack a newline; removing npos + 1 characters would then remove none and
    // loop forever.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    const std::string_view keyword = line.NextToken();
    if (keyword.empty() || keyword.front() == '#') continue;

    // `out` must have room for needed + optional values; the count is checked before each write. A
    // '#' token ends the values, which allows trailing comments.
    auto readFloats = [&](int needed, int optional, float* out) {
      int count = 0;
      for (std::string_view token = line.NextToken(); !token.empty(); token = line.NextToken()) {
        if (token.front() == '#') break;
        if (count >= needed + optional) throw fail(fmt::format("too many values after '{}'", keyword));
        if (!ParseFloat(token, out[count])) throw fail(fmt::format("'{}' is not a number", token));
        ++count;
      }
      if (count < needed) throw fail(fmt::format("'{}' needs {} numbers, got {}", keyword, needed, count));
      return count;
    };

    if (keyword == "v") {
      float v[6];
      const int count = readFloats(3, 3, v);
      // readFloats lets 4 or 5 values through, so they are refused here.
      if (count != 3 && count != 6) throw fail("'v' takes x y z or x y z r g b");
      positions.emplace_back(v[0], v[1], -v[2]);
      // White is pushed when the line has no colour, so that colors[p] matches positions[p].
      colors.emplace_back(count == 6 ? glm::vec4(v[3], v[4], v[5], 1.0f) : glm::vec4(1.0f));
      anyColor = anyColor || count == 6;
    } else if (keyword == "vt") {
      float v[3];
      // A third coordinate is accepted but not used.
      readFloats(2, 1, v);
      uvs.emplace_back(v[0], v[1]);
    } else if (keyword == "vn") {
      float v[3];
      readFloats(3, 0, v);
      normals.emplace_back(v[0], v[1], -v[2]);
    } else if (keyword == "f") {
      std::vector<std::uint32_t> corners;
      for (std::string_view token = line.NextToken(); !token.empty(); token = line.NextToken()) {
        if (token.front() == '#') break;
        long parts[3] = {0, 0, 0};
        int part = 0;
        std::size_t start = 0;
        // Runs one step past the end so that the last field is closed as well. "7//3" gives parts
        // {7, 0, 3}: an empty uv or normal stays 0, while an empty position is an error.
        for (std::size_t i = 0; i <= token.size(); ++i) {
          if (i == token.size() || token[i] == '/') {
            if (part > 2) throw fail(fmt::format("bad face corner '{}'", token));
            const std::string_view field = token.substr(start, i - start);
            if (!field.empty() && !ParseIndex(field, parts[part]))
              throw fail(fmt::format("bad face corner '{}'", token));
            if (field.empty() && part == 0) throw fail(fmt::format("bad face corner '{}'", token));
            ++part;
            start = i + 1;
          }
        }
        const long p = resolve(parts[0], positions.size(), "position");
        const long t = parts[1] ? resolve(parts[1], uvs.size(), "texture coordinate") : -1;
        const long n = parts[2] ? resolve(parts[2], normals.size(), "normal") : -1;
        faceUsesUv = faceUsesUv || t >= 0;
        faceUsesNormal = faceUsesNormal || n >= 0;
        // The candidate number is the vertex count before the push, which is the slot a new vertex
        // takes. A cube with 8 positions and one normal per side ends up with 24 vertices, since
        // corners differing in normal can't be shared.
        auto [it, inserted] =
            vertexOf.try_emplace({p, t, n}, static_cast<std::uint32_t>(mesh->positions.size()));
        if (inserted) {
          mesh->positions.push_back(positions[p]);
          mesh->colors.push_back(colors[p]);
          // Missing values get placeholders so that every array keeps one entry per position;
          // arrays no face used are cleared or recomputed at the end.
          mesh->uvs.push_back(t >= 0 ? uvs[t] : glm::vec2(0.0f));
          mesh->normals.push_back(n >= 0 ? normals[n] : glm::vec3(0.0f));
        }
        corners.push_back(it->second);
      }
      if (corners.size() < 3)
        throw fail(fmt::format("a face needs at least 3 corners, got {}", corners.size()));
      // Fan, with the second and third corners swapped: mirroring z reversed the winding.
      for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        // Corners 0 1 2 3 become triangles (0, 2, 1) and (0, 3, 2). A fan from the first corner
        // suits convex faces.
        mesh->indices.insert(mesh->indices.end(), {corners[0], corners[i + 1], corners[i]});
      }
    } else if (keyword == "o" || keyword == "g" || keyword == "s" || keyword == "mtllib" ||
               keyword == "usemtl" || keyword == "l" || keyword == "p") {
      // Grouping and material statements are skipped, so all objects in the file merge into one
      // mesh.
      continue;
    } else {
      throw fail(fmt::format("unknown statement '{}'", keyword));
    }
  }

  if (mesh->indices.empty()) throw AssetError(fmt::format("{}: no faces", fileName));
  if (!anyColor) mesh->colors.clear();
  if (!faceUsesUv) mesh->uvs.clear();
  // One normal anywhere in the faces turns recalculation off; corners without their own then hold
  // zero and are set to point up below.
  if (!faceUsesNormal)
    mesh->RecalculateNormals();
  else {
    for (glm::vec3& n : mesh->normals) {
      const float length = glm::length(n);
      n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
  }
  // The arrays were filled directly, so the bounds are still at their defaults until this call.
  mesh->MarkChanged();
  return mesh;
}

MeshPtr LoadMeshFile(const std::string& assetPath) {
  const std::vector<unsigned char> bytes = AssetPaths::ReadBytes(assetPath);
  const std::string fileName = AssetPaths::Resolve(assetPath).string();
  // The view borrows `bytes`, which outlives the call; the mesh holds its own copies of the
  // values.
  return ParseObjMesh(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fileName);
}

}  // namespace sky
