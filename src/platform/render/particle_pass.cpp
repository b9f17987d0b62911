/*
 * Gathers the visible particles of all active effects into one vertex list, four vertices per
 * square, and notes which run of squares belongs to which effect. The list is uploaded once, then
 * the runs are drawn from far to near with one indexed call each. The index buffer holds the same
 * pattern for any content, so it is rebuilt only when more squares are needed than before.
 */
#include "platform/render/particle_pass.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/particle_effect.h"
#include "platform/render/shader_sources.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

ParticlePass::ParticlePass(GpuResources& resources, DrawTimer& drawTimer)
    : resources_(resources),
      drawTimer_(drawTimer),
      program_("particles", shaders::kParticleVertex, shaders::kParticleFragment),
      geometry_(sizeof(Vertex), {{.location = 0, .components = 3, .offset = offsetof(Vertex, position)},
                                 {.location = 1, .components = 2, .offset = offsetof(Vertex, uv)},
                                 {.location = 2,
                                  .components = 4,
                                  .type = GL_UNSIGNED_BYTE,
                                  .normalized = true,
                                  .offset = offsetof(Vertex, color)}}) {
  program_.Use();
  // Draw binds its textures to unit 0, so the sampler needs setting only once.
  program_.Set("uMainTex", 0);
  glUseProgram(0);
}

void ParticlePass::EnsureIndices(std::size_t quads) {
  if (quads <= indexedQuads_) return;
  // At least doubles, so slowly rising counts rarely rebuild the buffer: with 100 quads indexed,
  // asking for 101 makes 200.
  const std::size_t count = std::max(quads, indexedQuads_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(count * 6);
  for (std::uint32_t q = 0; q < count; ++q) {
    // Quad 2 starts at vertex 8 and gives triangles 8, 9, 10 and 8, 10, 11.
    const std::uint32_t v = q * 4;
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  // glBufferData fills whichever element buffer is bound, so the geometry must be bound first.
  geometry_.Bind();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  indexedQuads_ = count;
}

int ParticlePass::Draw(Runtime& runtime, const RenderView& view) {
  // A slice of `vertices_`, counted in quads of four vertices.
  struct Run {
    const ParticleEffect* effect;
    std::size_t firstQuad, quads;
    float distance;
  };
  std::vector<Run> runs;
  vertices_.clear();
  for (ParticleEffect* effect : runtime.FindAll<ParticleEffect>()) {
    // Checked before Particles() is called, because that call works through the pending moves; a
    // skipped effect keeps them pending.
    if (!effect->IsActiveAndEnabled() || effect->ParticleCount() == 0) continue;
    const bool local = effect->simulationSpace == ParticleSpace::Local;
    const glm::vec4 tint = effect->material ? effect->material->color : glm::vec4(1.0f);
    const glm::mat4 model = local ? effect->GetTransform().LocalToWorld() : glm::mat4(1.0f);
    const std::size_t first = vertices_.size() / 4;
    for (const Particle& p : effect->Particles()) {
      const glm::vec3 centre = local ? glm::vec3(model * glm::vec4(p.position, 1.0f)) : p.position;
      const float half = effect->SizeOf(p) * 0.5f;
      // A corner lies about 1.41 times `half` from the centre, so a sphere of 1.5 times `half`
      // covers the square however it is turned.
      if (!view.frustum.IntersectsSphere(centre, half * 1.5f)) continue;
      const glm::vec3 r = view.right * half, u = view.up * half;
      const std::uint32_t color = PackColor(effect->ColorOf(p) * tint);
      vertices_.push_back({centre - r - u, {0, 0}, color});
      vertices_.push_back({centre + r - u, {1, 0}, color});
      vertices_.push_back({centre + r + u, {1, 1}, color});
      vertices_.push_back({centre - r + u, {0, 1}, color});
    }
    const std::size_t quads = vertices_.size() / 4 - first;
    if (quads == 0) continue;
    // Distance is taken to the entity, so sorting orders whole effects; within one, particles stay
    // in birth order.
    runs.push_back(
        {effect, first, quads, glm::length(effect->GetTransform().Position() - view.cameraPosition)});
  }
  // Returns before any GL state is touched.
  if (runs.empty()) return 0;
  // Alpha-blended effects need far ones first; additive ones do not mind, so one order serves both.
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.distance > b.distance; });

  geometry_.Bind();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // Sized for the squares of all runs together, since each run indexes from its own first quad.
  EnsureIndices(vertices_.size() / 4);
  program_.Use();
  program_.Set("uViewProj", view.viewProjection);
  program_.Set("uCameraPos", view.cameraPosition);
  program_.Set("uFog", view.fog);
  program_.Set("uFogColor", view.fogColor);
  glEnable(GL_DEPTH_TEST);
  // Particles are still hidden by nearer surfaces, but without depth writes they do not cut holes
  // in one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  int drawCalls = 0;
  for (const Run& run : runs) {
    const Material* material = run.effect->material.get();
    // An effect without a material is additive, and lacking a texture it also gets the soft disc
    // over the white texture.
    const bool additive = !material || material->blend == BlendMode::Additive;
    const bool textured = material && material->mainTexture;
    if (additive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Set("uAdditive", additive ? 1 : 0);
    program_.Set("uSoftDisc", textured ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, textured ? resources_.Texture(material->mainTexture, view.textureLimit)
                                          : resources_.White());
    // The offset is in bytes: a run starting at quad 10 begins at 10 * 6 * 4 = 240.
    drawTimer_.Time([&] {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(run.firstQuad * 6 * sizeof(std::uint32_t)));
    });
    ++drawCalls;
  }
  // Depth writes and blending are put back for later passes; face culling stays off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return drawCalls;
}

}  // namespace sky
