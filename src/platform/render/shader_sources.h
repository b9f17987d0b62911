#pragma once
// GLSL 3.30 sources of the renderer's programs, compiled into the game so that a broken or missing
// assets folder cannot leave the screen black.

namespace sky::shaders {

extern const char* const kSurfaceVertex;    // meshes and terrain, instanced
extern const char* const kSurfaceFragment;  // lit, unlit and splatted surfaces
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kCloudVertex;  // camera-facing soft puffs
extern const char* const kCloudFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace sky::shaders
