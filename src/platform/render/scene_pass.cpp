/*
 * Turns the scene's mesh renderers into instanced batches and draws them. Collect runs first in a
 * frame: it culls renderers into items_, sorts those into opaque, transparent and shadow-casting
 * lists, and puts their transforms into one instance buffer that batches address by offset.
 * DrawShadows then fills the depth map and stores its texture in the view, where the opaque and
 * transparent draws pick it up. Items and batches hold plain pointers to meshes and materials, so
 * they are good only while the collected renderers keep those alive.
 */
#include "platform/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_sources.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

// The four splat textures count up from kSplatUnit and occupy units 3 to 6, so a further unit has
// to start at 7.
enum TextureUnit { kMainUnit = 0, kBumpUnit = 1, kShadowUnit = 2, kSplatUnit = 3 };

// Serves as the first sort key of the opaque list, so these numbers also decide which kind is
// drawn first: Lit before Unlit, Water before Cloud.
int KindOf(MaterialShader shader) {
  switch (shader) {
    case MaterialShader::Lit:
      return 0;
    case MaterialShader::Unlit:
      return 1;
    case MaterialShader::Water:
      return 2;
    case MaterialShader::TerrainSplat:
      return 3;
    case MaterialShader::Cloud:
      return 4;
  }
  return 0;
}

}  // namespace

ScenePass::ScenePass(GpuResources& resources, DrawTimer& drawTimer)
    : resources_(resources),
      drawTimer_(drawTimer),
      surfaces_([](GlProgram& program) {
        // A sampler's unit number is stored in its program, so this is needed once per program and
        // not at each draw.
        program.Set("uMainTex", kMainUnit);
        program.Set("uBumpMap", kBumpUnit);
        program.Set("uShadowMap", kShadowUnit);
        program.Set("uSplat0", kSplatUnit + 0);
        program.Set("uSplat1", kSplatUnit + 1);
        program.Set("uSplat2", kSplatUnit + 2);
        program.Set("uSplat3", kSplatUnit + 3);
      }),
      shadow_("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
  // The sky is one triangle without vertex buffers, but a core profile still demands a bound
  // vertex array for the draw.
  glGenVertexArrays(1, &skyVao_);
  glUseProgram(0);
}

ScenePass::~ScenePass() {
  glDeleteVertexArrays(1, &skyVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowDepth_) glDeleteTextures(1, &shadowDepth_);
}

bool ScenePass::Ready() const { return surfaces_.Ready() && shadow_.Valid() && sky_.Valid(); }

// Expects the view's camera, frustum, shadowStrength and lightViewProjection to be set already.
// Leaves the three batch lists and the instance buffer ready for this frame's draws.
void ScenePass::Collect(Runtime& runtime, const RenderView& view) {
  items_.clear();
  const bool shadows = view.shadowStrength > 0.0f;
  // With shadows off the result is not used, since `shadows` is tested ahead of it.
  const Frustum lightFrustum = Frustum::FromClip(view.lightViewProjection);
  for (MeshRenderer* renderer : runtime.FindAll<MeshRenderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    // A mesh supplied as a function is built when its renderer is first met active, and the
    // function is then dropped. If it returned null, the renderer is skipped until it is given a
    // mesh.
    if (!renderer->mesh && renderer->makeMesh) {
      renderer->mesh = renderer->makeMesh();
      renderer->makeMesh = nullptr;
    }
    if (!renderer->mesh) continue;
    const Mesh& mesh = *renderer->mesh;
    const Bounds& bounds = mesh.GetBounds();
    const glm::mat4 model = renderer->GetTransform().LocalToWorld();
    const glm::vec3 centre = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
    // The longest axis scales the sphere, so uneven scaling errs on the large side: scales of 1, 3
    // and 2 turn a radius of 2 into 6.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = bounds.Radius() * scale;
    const Material* material = renderer->material ? renderer->material.get() : &defaultMaterial_;
    // Counted before the size and view tests, so this total includes meshes that end up not drawn.
    ++counts_.renderers;
    // How tall it is on screen picks its detail; under a pixel it is not drawn at all.
    const float distance = glm::length(centre - view.cameraPosition);
    // A radius of 1 at distance 100 with 624 pixels per radian gives 2 / 100 * 624, about 12
    // pixels. From inside the sphere the ratio is meaningless and the distance may be 0, so a huge
    // height stands in.
    const float pixelsTall = distance > radius ? 2.0f * radius / distance * view.pixelsPerRadian : 1e9f;
    if (pixelsTall < 1.0f) continue;
    const bool inView = view.frustum.IntersectsSphere(centre, radius);
    // Also stored as the item's receivesShadow: a surface outside the light's box has nothing to
    // look up in the map.
    const bool inLight = shadows && lightFrustum.IntersectsSphere(centre, radius);
    const bool castsShadow = inLight && renderer->castShadows && !material->IsTransparent();
    // A mesh outside the view is kept when it can cast a shadow, since that shadow may fall inside
    // the view.
    if (!inView && !castsShadow) continue;
    const GpuMesh* gpu = resources_.Mesh(mesh.ForScreenSize(renderer->mesh, pixelsTall));
    if (!gpu) continue;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the model matrix itself would tilt them.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    items_.push_back(Item{gpu, material, GpuInstance{model, normal[0], normal[1], normal[2]}, distance,
                          inView, castsShadow, inLight});
  }

  // Opaque: grouped by program, material and mesh so equal neighbours become one instanced draw.
  std::vector<const Item*> opaque, transparent, casters;
  // The lists point into items_, so nothing may be added to it from here on; growing could move
  // the elements.
  for (const Item& item : items_) {
    if (item.inView) (item.material->IsTransparent() ? transparent : opaque).push_back(&item);
    if (item.castsShadow) casters.push_back(&item);
  }
  counts_.visible += static_cast<int>(opaque.size() + transparent.size());
  std::sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) {
    const int ka = KindOf(a->material->shader), kb = KindOf(b->material->shader);
    if (ka != kb) return ka < kb;
    // The order of addresses means nothing in itself. It only brings equal materials together, as
    // the mesh comparison does below.
    if (a->material != b->material) return a->material < b->material;
    // Ahead of the mesh because it affects which program is used, and changing programs costs more
    // than changing meshes.
    if (a->receivesShadow != b->receivesShadow) return a->receivesShadow < b->receivesShadow;
    return a->mesh < b->mesh;
  });
  // sortOrder outranks distance. Within one value the farthest centre comes first, so that nearer
  // surfaces blend over it.
  std::sort(transparent.begin(), transparent.end(), [](const Item* a, const Item* b) {
    if (a->material->sortOrder != b->material->sortOrder)
      return a->material->sortOrder < b->material->sortOrder;
    return a->distance > b->distance;
  });
  // Casters are sorted by mesh alone, as the depth pass makes no use of materials.
  std::sort(casters.begin(), casters.end(), [](const Item* a, const Item* b) { return a->mesh < b->mesh; });

  instances_.clear();
  // Adds each item's transform to instances_ and either extends the last batch or opens one at the
  // current end. Starting from an empty array, meshes A, A, B give a batch at 0 with count 2 and
  // one at 2 with count 1. Only the last batch is compared, so equal items must already be
  // neighbours.
  auto build = [&](const std::vector<const Item*>& list, std::vector<Batch>& batches, bool mergeMaterials,
                   bool merge) {
    batches.clear();
    for (const Item* item : list) {
      const bool same = merge && !batches.empty() && batches.back().mesh == item->mesh &&
                        (mergeMaterials || (batches.back().material == item->material &&
                                            batches.back().receivesShadow == item->receivesShadow));
      if (!same)
        batches.push_back(Batch{item->mesh, item->material, instances_.size(), 0, item->receivesShadow});
      instances_.push_back(item->instance);
      ++batches.back().count;
    }
  };
  build(opaque, opaque_, false, true);
  build(transparent, transparent_, false, false);  // order matters more than batching here
  // An item that is both visible and casting enters instances_ twice, because each batch needs its
  // own instances side by side.
  build(casters, shadowCasters_, true, true);
  UploadInstances();
}

// Gives the buffer new storage each frame, so the driver need not wait for draws still reading the
// old contents. It runs after all three lists are built, since the batches' offsets refer to the
// complete array.
void ScenePass::UploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, resources_.InstanceBuffer());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GpuInstance)),
               instances_.data(), GL_STREAM_DRAW);
}

// Returns an orthographic box along the sun's rays, 2 * radius wide and 500 units deep, around a
// point half the radius ahead of the camera. The light's view is fixed at the world origin, so its
// texel grid stays put while the box slides over it.
glm::mat4 ScenePass::LightViewProjection(const RenderView& view, float radius, int mapSize) {
  const glm::vec3 travel = -glm::normalize(view.toSun);
  // lookAt has no solution when `up` is parallel to the view direction, so a sun within about 8
  // degrees of vertical uses the z axis.
  const glm::vec3 up = std::abs(travel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), travel, up);
  // Centre the map ahead of the camera and snap it to whole texels so shadows do not crawl.
  glm::vec3 focus =
      glm::vec3(lightView * glm::vec4(view.cameraPosition + view.forward * radius * 0.5f, 1.0f));
  // With a radius of 150 and a 1024 map a texel is 300 / 1024, about 0.29 units, and the box moves
  // in steps of that. The depth needs no snapping because it does not shift the grid.
  const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
  focus.x = std::floor(focus.x / texel) * texel;
  focus.y = std::floor(focus.y / texel) * texel;
  const glm::mat4 projection = glm::orthoLH_NO(focus.x - radius, focus.x + radius, focus.y - radius,
                                               focus.y + radius, focus.z - 250.0f, focus.z + 250.0f);
  return projection * lightView;
}

void ScenePass::DrawShadows(RenderView& view, int mapSize) {
  // The view's shadowTexture stays 0 in this case, and ProgramFor then picks programs without
  // shadow sampling.
  if (view.shadowStrength <= 0.0f) return;
  // The storage is remade only when the size changes; the texture and framebuffer names are kept.
  if (shadowSize_ != mapSize) {
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    if (!shadowDepth_) glGenTextures(1, &shadowDepth_);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, mapSize, mapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the result of a depth comparison instead of the depth. With linear
    // filtering the results of neighbouring texels can be blended, which softens the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
    // Only depth is attached. A draw buffer naming the absent colour attachment would make the
    // framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadowSize_ = mapSize;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, mapSize, mapSize);
  glDepthMask(GL_TRUE);
  drawTimer_.Time([] { glClear(GL_DEPTH_BUFFER_BIT); });
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // both faces: thin parts (wings, planes) must still cast
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, further on steep slopes, so that a lit surface
  // does not shadow itself.
  glPolygonOffset(1.5f, 2.0f);
  shadow_.Use();
  shadow_.Set("uLightViewProj", view.lightViewProjection);
  for (const Batch& batch : shadowCasters_) {
    glBindVertexArray(batch.mesh->vao);
    // OpenGL 3.3 has no base instance for draws, so a batch's start is given as a byte offset into
    // the instance buffer. The mesh's vertex array is bound first because attribute pointers are
    // recorded in it.
    resources_.BindInstances(batch.firstInstance * sizeof(GpuInstance));
    drawTimer_.Time([&] {
      glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    });
    ++counts_.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The main pass samples the map: a software rasterizer finishes drawing it here.
  drawTimer_.Time([&] { glBindFramebuffer(GL_FRAMEBUFFER, view.targetFramebuffer); });
  glViewport(0, 0, view.size.x, view.size.y);
  // Puts the finished map into the caller's view, from which SetFrameUniforms binds it for the
  // passes that follow.
  view.shadowTexture = shadowDepth_;
}

void ScenePass::DrawSky(const RenderView& view, const SkyMaterial& sky, float hazeStrength) {
  glm::mat4 rotationOnly = view.view;
  // Without the camera's translation the inverse yields pure directions, so the sky stays
  // infinitely far away however the camera moves.
  rotationOnly[3] = glm::vec4(0, 0, 0, 1);
  sky_.Use();
  sky_.Set("uInvViewProj", glm::inverse(view.projection * rotationOnly));
  sky_.Set("uZenith", sky.zenithColor);
  sky_.Set("uHorizon", sky.horizonColor);
  sky_.Set("uGround", sky.groundColor);
  sky_.Set("uSunColor", sky.sunColor);
  sky_.Set("uToSun", glm::normalize(view.toSun));
  // sunSize is the disc's full width in degrees, so half of it is the radius: 2 degrees gives the
  // cosine of 1, about 0.9998. The minimum keeps the disc from shrinking to nothing.
  sky_.Set("uCosSunRadius", std::cos(glm::radians(std::max(sky.sunSize, 0.01f) * 0.5f)));
  sky_.Set("uSunGlow", sky.sunGlow);
  sky_.Set("uSharpness", sky.horizonSharpness);
  sky_.Set("uExposure", sky.exposure);
  sky_.Set("uHaze", glm::vec4(view.fogColor, hazeStrength));
  // At the far plane behind what is drawn: only the uncovered pixels pass the depth test.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  drawTimer_.Time([] { glDrawArrays(GL_TRIANGLES, 0, 3); });
  // Restored because a depth clear is ignored while depth writes are off.
  glDepthMask(GL_TRUE);
  ++counts_.drawCalls;
}

// Uniform values belong to a program, so DrawBatches repeats this at each program change. Without
// shadows the map's unit gets texture 0.
void ScenePass::SetFrameUniforms(GlProgram& program, const RenderView& view) {
  program.Set("uViewProj", view.viewProjection);
  program.Set("uLightViewProj", view.lightViewProjection);
  program.Set("uCameraPos", view.cameraPosition);
  program.Set("uSunDir", glm::normalize(view.toSun));
  program.Set("uSunColor", view.sunColor);
  program.Set("uAmbient", view.ambient);
  program.Set("uFog", view.fog);
  program.Set("uFogColor", view.fogColor);
  program.Set("uSkyZenith", view.skyZenith);
  program.Set("uSkyHorizon", view.skyHorizon);
  program.Set("uSkyGround", view.skyGround);
  program.Set("uTime", view.gameTime);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, view.shadowTexture);
}

// The blended modes keep testing depth but stop writing it, so a blended surface cannot hide
// another that is drawn after it.
void ScenePass::ApplyBlend(const Material& material) {
  if (material.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  switch (material.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::Transparent:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that a target stays opaque: source alpha 0.5 over 1 gives 0.5
      // + 0.5 = 1, where the colour factors would leave 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

void ScenePass::SetMaterialUniforms(GlProgram& program, const Material& material, const RenderView& view) {
  program.Set("uAdditive", material.blend == BlendMode::Additive ? 1 : 0);
  program.Set("uColor", material.color);
  program.Set("uEmission", glm::vec3(material.GetColor("_EmissionColor")));
  const glm::vec4 reflect = material.GetColor("_ReflectColor");
  // The factor of 0 turns reflection off for a material without the property, whatever GetColor
  // returns for it.
  program.Set("uReflect", glm::vec3(reflect) * (material.HasColor("_ReflectColor") ? 1.0f : 0.0f));
  program.Set("uGloss", std::clamp(material.GetFloat("_Glossiness", 0.15f), 0.0f, 1.0f));
  program.Set("uTexST", glm::vec4(material.textureScale, material.textureOffset));
  glActiveTexture(GL_TEXTURE0 + kMainUnit);
  glBindTexture(GL_TEXTURE_2D, resources_.Texture(material.mainTexture, view.textureLimit));
  const TexturePtr bump = material.GetTexture("_BumpMap");
  glActiveTexture(GL_TEXTURE0 + kBumpUnit);
  // The unit needs a texture even without a bump map, so a flat one is bound and the bump scale
  // set to 0.
  glBindTexture(GL_TEXTURE_2D, bump ? resources_.Texture(bump, view.textureLimit) : resources_.FlatNormal());
  program.Set("uBumpScale", bump ? material.GetFloat("_BumpScale", 1.0f) : 0.0f);
  if (material.shader == MaterialShader::TerrainSplat) {
    static const char* const kSplats[] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
    for (int i = 0; i < 4; ++i) {
      glActiveTexture(GL_TEXTURE0 + kSplatUnit + i);
      glBindTexture(GL_TEXTURE_2D, resources_.Texture(material.GetTexture(kSplats[i]), view.textureLimit));
    }
    program.Set("uSplatTiling", material.GetFloat("_SplatTiling", 32.0f));
  }
  if (material.HasColor("_SandColor")) {
    program.Set("uSandColor", glm::vec3(material.GetColor("_SandColor")));
    // Folded here so that each pixel does a multiply-add and a clamp for the sand's edge.
    const glm::vec4 levels = material.GetColor("_ShoreLevels");  // sea, sand top, blend, noise
    // Levels of 0, 4, 2 and 1 become 0, 4.5, 0.25 and 1. The minimum of 0.01 keeps a blend width
    // of 0 from dividing by zero and limits the slope to 50.
    program.Set("uShore",
                glm::vec4(levels.x, levels.y + 0.5f * levels.w, 0.5f / std::max(levels.z, 0.01f), levels.w));
  }
  if (material.shader == MaterialShader::Water) {
    program.Set("uDeepColor",
                material.HasColor("_DeepColor") ? material.GetColor("_DeepColor") : material.color * 0.3f);
    program.Set("uWaveHeight", material.GetFloat("_WaveHeight", 0.35f));
    program.Set("uWaveLength", material.GetFloat("_WaveLength", 16.0f));
    program.Set("uWaveSpeed", material.GetFloat("_WaveSpeed", 1.5f));
  }
}

GlProgram* ScenePass::ProgramFor(const Batch& batch, const RenderView& view) {
  // Far from the shadow map's reach a surface skips sampling it altogether.
  const bool shadowed = view.shadowTexture && batch.receivesShadow && view.shadowStrength > 0.0f;
  return surfaces_.Get(SurfaceFeaturesOf(*batch.material, shadowed));
}

// Draws in list order and changes program or material only where a batch differs from the one
// before, which is what sorting the opaque list pays for.
void ScenePass::DrawBatches(const std::vector<Batch>& batches, const RenderView& view) {
  GlProgram* current = nullptr;
  const Material* currentMaterial = nullptr;
  for (const Batch& batch : batches) {
    GlProgram* program = ProgramFor(batch, view);
    // A missing program costs only its own batches; the others are still drawn.
    if (!program) continue;
    if (program != current) {
      program->Use();
      SetFrameUniforms(*program, view);
      program->Set("uShadowStrength", view.shadowStrength);
      current = program;
      // The new program has not received this material's values, even when the material itself is
      // unchanged, as with one material used both inside and outside the shadow map's reach.
      currentMaterial = nullptr;
    }
    if (batch.material != currentMaterial) {
      SetMaterialUniforms(*program, *batch.material, view);
      ApplyBlend(*batch.material);
      currentMaterial = batch.material;
    }
    glBindVertexArray(batch.mesh->vao);
    resources_.BindInstances(batch.firstInstance * sizeof(GpuInstance));
    drawTimer_.Time([&] {
      glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    });
    ++counts_.drawCalls;
    ++counts_.batches;
    // A mesh of 36 indices drawn 10 times adds 12 * 10 = 120 triangles. The cast comes before the
    // multiplication, so large instance counts do not overflow an int.
    counts_.triangles += static_cast<long long>(batch.mesh->indexCount / 3) * batch.count;
  }
}

// Sets the depth test and the winding only; whether back faces are culled is decided per material
// in ApplyBlend.
void ScenePass::DrawOpaque(const RenderView& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // faces wound as Mesh requires appear clockwise under the left-handed projection
  glCullFace(GL_BACK);
  DrawBatches(opaque_, view);
}

void ScenePass::DrawTransparent(const RenderView& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  DrawBatches(transparent_, view);
  // The last material may have left depth writes off and blending on, which the passes after this
  // one should not inherit.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sky
