/*
 * Stores a material's named properties as small lists of name and value pairs, searched from the
 * front. "_Color" and "_MainTex" are routed to the public fields instead, so setting by name and
 * setting the field directly can't disagree. Colours, numbers and textures have separate lists, so
 * one name may appear in each.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace sky {
namespace {

// T deduces to a const list in the const getters, which then get a const iterator back.
template <typename T>
auto FindNamed(T& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name; });
}

// Replacing an existing entry keeps names unique within a list; a duplicate would be hidden behind
// the first match.
template <typename List, typename Value>
void SetNamed(List& list, std::string_view name, Value value) {
  if (auto it = FindNamed(list, name); it != list.end()) {
    it->second = std::move(value);
  } else {
    list.emplace_back(std::string(name), std::move(value));
  }
}

}  // namespace

void Material::SetColor(std::string_view property, const glm::vec4& value) {
  if (property == "_Color") {
    color = value;
    return;
  }
  SetNamed(colors_, property, value);
}

glm::vec4 Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  auto it = FindNamed(colors_, property);
  return it == colors_.end() ? glm::vec4(0.0f) : it->second;
}

// Tells a colour stored as transparent black from a missing one, which GetColor can't.
bool Material::HasColor(std::string_view property) const {
  return property == "_Color" || FindNamed(colors_, property) != colors_.end();
}

void Material::SetFloat(std::string_view property, float value) { SetNamed(floats_, property, value); }

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = FindNamed(floats_, property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
  if (property == "_MainTex") {
    mainTexture = std::move(texture);
    return;
  }
  // A null texture is stored as an entry, yet reads back the same as a missing name.
  SetNamed(textures_, property, std::move(texture));
}

TexturePtr Material::GetTexture(std::string_view property) const {
  if (property == "_MainTex") return mainTexture;
  auto it = FindNamed(textures_, property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace sky
