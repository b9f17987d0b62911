/*
 * Holds the GLSL text of the renderer's programs as string constants joined at compile time. The
 * surface, water and cloud shaders draw on shared macros and carry no #version, so whatever
 * compiles them has to put that line and the feature defines ahead of the text; the shadow, sky,
 * particle and UI shaders bring their own. Vertex and fragment stages are paired by the names of
 * their out and in variables, so both must change together. The sky takes no vertex inputs: vertex
 * ids 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3) of one triangle that covers the
 * screen at depth 1.
 */
#include "platform/render/shader_sources.h"

namespace sky::shaders {

// FogAmount returns the share of fog colour at distance d. Linear fog from 100 to 500 gives (200 -
// 100) / 400 = 0.25 at 200; when the end is not beyond the start, step makes a hard edge at the
// end and avoids dividing by zero. Exponential fog of density 0.01 gives about 0.63 at 100.
// SkyReflection expects a unit vector, as it takes the square root of r.y. The root makes the
// colour leave the horizon quickly: r.y = 0.25 is already halfway to the zenith colour.
#define SKY_GLSL_COMMON                                                                                      \
  "uniform vec4 uFog;      /* x: 0 off, 1 linear, 2 exponential; y start; z end; w density */\n"             \
  "uniform vec3 uFogColor;\n"                                                                                \
  "float FogAmount(float d) {\n"                                                                             \
  "  if (uFog.x < 0.5) return 0.0;\n"                                                                        \
  "  if (uFog.x < 1.5) return uFog.z <= uFog.y ? step(uFog.z, d) : clamp((d - uFog.y) / (uFog.z - uFog.y), " \
  "0.0, 1.0);\n"                                                                                             \
  "  return 1.0 - exp(-uFog.w * d);\n"                                                                       \
  "}\n"                                                                                                      \
  "uniform vec3 uSkyZenith, uSkyHorizon, uSkyGround;\n"                                                      \
  "vec3 SkyReflection(vec3 r) {\n"                                                                           \
  "  return r.y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(r.y)) : mix(uSkyHorizon, uSkyGround, "            \
  "sqrt(-r.y));\n"                                                                                           \
  "}\n"

// These locations are a contract with the vertex array setup. A mat4 attribute takes four
// consecutive locations, so aModel fills 4 to 7 and the normal matrix columns start at 8. The
// columns are supplied ready made, which spares the shaders from deriving them from aModel for
// each vertex. There is no tangent input because BumpedNormal builds its frame from how position
// and uv change across the screen; where uv does not change, it returns the plain normal.
#define SKY_GLSL_INSTANCED_INPUTS             \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 1) in vec3 aNormal;\n"   \
  "layout(location = 2) in vec2 aUv;\n"       \
  "layout(location = 3) in vec4 aColor;\n"    \
  "layout(location = 4) in mat4 aModel;\n"    \
  "layout(location = 8) in vec3 aNormal0;\n"  \
  "layout(location = 9) in vec3 aNormal1;\n"  \
  "layout(location = 10) in vec3 aNormal2;\n"

const char* const kSurfaceVertex = SKY_GLSL_INSTANCED_INPUTS
    "uniform mat4 uViewProj;\n"
    "uniform mat4 uLightViewProj;\n"
    "uniform vec4 uTexST;\n"
    "out vec3 vWorld; out vec3 vNormal; out vec2 vUv; out vec4 vColor;\n"
    "#ifdef SKY_SPLAT\n"
    "out vec2 vRawUv;\n"
    "#endif\n"
    "#ifdef SKY_SHADOW\n"
    "out vec4 vLight;\n"
    "#endif\n"
    "void main() {\n"
    "  vec4 world = aModel * vec4(aPosition, 1.0);\n"
    "  vWorld = world.xyz;\n"
    "  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;\n"
    "  vUv = aUv * uTexST.xy + uTexST.zw;\n"
    "  vColor = aColor;\n"
    "#ifdef SKY_SPLAT\n"
    "  vRawUv = aUv;\n"
    "#endif\n"
    "#ifdef SKY_SHADOW\n"
    "  vLight = uLightViewProj * world;\n"
    "#endif\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

// The variant's features arrive as #defines (SKY_SHADOW, SKY_BUMP, ...): a software rasterizer
// runs both sides of a branch on a uniform, so a feature a surface lacks must not be compiled in.
#define SKY_GLSL_LIGHTING                                                                          \
  "uniform vec3 uSunDir;   /* towards the sun */\n"                                                \
  "uniform vec3 uSunColor, uAmbient, uCameraPos;\n"                                                \
  "uniform sampler2DShadow uShadowMap;\n"                                                          \
  "uniform float uShadowStrength;\n"                                                               \
  "uniform sampler2D uBumpMap;\n"                                                                  \
  "uniform float uBumpScale;\n"                                                                    \
  "#ifdef SKY_SHADOW\n"                                                                            \
  "float SunVisibility(vec4 lightPos) {\n"                                                         \
  "  vec3 p = lightPos.xyz / lightPos.w * 0.5 + 0.5;\n"                                            \
  "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"        \
  "  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));\n"                                       \
  "  float ref = p.z - 0.0008;\n"                                                                  \
  "  float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, ref))\n"                \
  "            + texture(uShadowMap, vec3(p.xy + vec2( 0.5, -0.5) * texel, ref))\n"                \
  "            + texture(uShadowMap, vec3(p.xy + vec2(-0.5,  0.5) * texel, ref))\n"                \
  "            + texture(uShadowMap, vec3(p.xy + vec2( 0.5,  0.5) * texel, ref));\n"               \
  "  return mix(1.0, lit * 0.25, uShadowStrength);\n"                                              \
  "}\n"                                                                                            \
  "#define SUN_VISIBILITY SunVisibility(vLight)\n"                                                 \
  "#else\n"                                                                                        \
  "#define SUN_VISIBILITY 1.0\n"                                                                   \
  "#endif\n"                                                                                       \
  "/* Normal mapping without stored tangents: the frame comes from screen-space derivatives. */\n" \
  "vec3 BumpedNormal(vec3 n, vec3 p, vec2 uv) {\n"                                                 \
  "#ifndef SKY_BUMP\n"                                                                             \
  "  return n;\n"                                                                                  \
  "#else\n"                                                                                        \
  "  vec3 dp1 = dFdx(p), dp2 = dFdy(p);\n"                                                         \
  "  vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);\n"                                                     \
  "  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);\n"                                     \
  "  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;\n"                                              \
  "  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;\n"                                              \
  "  float m = max(dot(t, t), dot(b, b));\n"                                                       \
  "  if (m <= 1e-20) return n;\n"                                                                  \
  "  float s = inversesqrt(m);\n"                                                                  \
  "  vec3 tn = texture(uBumpMap, uv).xyz * 2.0 - 1.0;\n"                                           \
  "  tn.xy *= uBumpScale;\n"                                                                       \
  "  return normalize(mat3(t * s, b * s, n) * tn);\n"                                              \
  "#endif\n"                                                                                       \
  "}\n"

// SKY_SHORE takes precedence over SKY_SPLAT. With uShore = (0, 3, 0.5, 2) and grain.r = 0.5, a
// level of 2 m gives (2 + 1 - 3) * 0.5 + 0.5 = 0.5, half sand and half grass; 1 m is all sand and
// 3 m all grass. Surf is strongest up to level 0.05 and gone by 0.3. In the splat branch the
// vertex colour holds four layer weights that are not normalized here, so their sum scales
// brightness, and alpha is reset to uColor.a because vColor.a is a weight. Back faces flip the
// normal before bump mapping, so they are lit from the side in view.
const char* const kSurfaceFragment = SKY_GLSL_COMMON SKY_GLSL_LIGHTING
    "in vec3 vWorld; in vec3 vNormal; in vec2 vUv; in vec4 vColor;\n"
    "#ifdef SKY_SPLAT\n"
    "in vec2 vRawUv;\n"
    "#endif\n"
    "#ifdef SKY_SHADOW\n"
    "in vec4 vLight;\n"
    "#endif\n"
    "uniform int uAdditive;\n"
    "uniform vec4 uColor;\n"
    "uniform vec3 uEmission, uReflect;\n"
    "uniform float uGloss;\n"
    "uniform sampler2D uMainTex;\n"
    "uniform sampler2D uSplat0, uSplat1, uSplat2, uSplat3;\n"
    "uniform float uSplatTiling;\n"
    "uniform vec4 uShore;  /* sea level, sand's top + noise / 2 (m), 0.5 / blend (1/m), noise (m) */\n"
    "uniform vec3 uSandColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "#if defined(SKY_SHORE)\n"
    "  /* Sand, wet sand and surf follow each pixel's own height shifted by a noise of warped sines (r:\n"
    "     bays of a hundred metres and more, g: ripples of tens), so their edges follow neither the "
    "samples'\n"
    "     colours nor the triangles. Sines cost a software rasterizer far less than a filtered texture. */\n"
    "  vec2 p = vWorld.xz;\n"
    "  vec2 grain;\n"
    "  grain.r = 0.5 + 0.5 * sin(p.x * 0.019 + 1.8 * sin(p.y * 0.013)) * sin(p.y * 0.023 + 1.6 * sin(p.x * "
    "0.011));\n"
    "  grain.g = 0.5 + 0.5 * sin(p.x * 0.29 + p.y * 0.17 + 4.0 * grain.r) * sin(p.y * 0.31 - p.x * 0.13);\n"
    "  float level = vWorld.y - uShore.x + grain.g * 0.2 - 0.1;\n"
    "  vec3 sand = uSandColor * clamp(0.7 + 0.38 * level, 0.45, 1.0);  /* wet, darker under water */\n"
    "  float surf = clamp(0.9 - 3.0 * level, 0.0, 0.75) * step(-0.2, level);\n"
    "  sand = mix(sand, vec3(0.93, 0.95, 0.95), surf);\n"
    "  float grass = clamp((level + grain.r * uShore.w - uShore.y) * uShore.z + 0.5, 0.0, 1.0);\n"
    "  vec4 base = vec4(mix(sand, vColor.rgb, grass), 1.0) * uColor;\n"
    "#elif defined(SKY_SPLAT)\n"
    "  vec2 t = vRawUv * uSplatTiling;\n"
    "  vec4 base = uColor * (vColor.r * texture(uSplat0, t) + vColor.g * texture(uSplat1, t)\n"
    "                      + vColor.b * texture(uSplat2, t) + vColor.a * texture(uSplat3, t));\n"
    "  base.a = uColor.a;\n"
    "#else\n"
    "  vec4 base = uColor * vColor * texture(uMainTex, vUv);\n"
    "#endif\n"
    "#ifdef SKY_UNLIT\n"
    "  vec3 rgb = base.rgb + uEmission;\n"
    "#else\n"
    "  vec3 n = normalize(vNormal);\n"
    "  if (!gl_FrontFacing) n = -n;\n"
    "  n = BumpedNormal(n, vWorld, vUv);\n"
    "  float sun = SUN_VISIBILITY;\n"
    "  float diffuse = max(dot(n, uSunDir), 0.0);\n"
    "  vec3 rgb = base.rgb * (uAmbient + uSunColor * diffuse * sun) + uEmission;\n"
    "#if defined(SKY_SPECULAR) || defined(SKY_REFLECT)\n"
    "  vec3 v = normalize(uCameraPos - vWorld);\n"
    "#endif\n"
    "#ifdef SKY_SPECULAR\n"
    "  vec3 h = normalize(v + uSunDir);\n"
    "  rgb += uSunColor * (pow(max(dot(n, h), 0.0), mix(8.0, 256.0, uGloss)) * uGloss * sun);\n"
    "#endif\n"
    "#ifdef SKY_REFLECT\n"
    "  float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);\n"
    "  rgb += uReflect * SkyReflection(reflect(-v, n)) * mix(0.3, 1.0, fresnel);\n"
    "#endif\n"
    "#endif\n"
    "  float fog = FogAmount(length(vWorld - uCameraPos));\n"
    "  rgb = uAdditive == 1 ? rgb * (1.0 - fog) : mix(rgb, uFogColor, fog);\n"
    "  fragColor = vec4(rgb, base.a);\n"
    "}\n";

// Adds two sine waves in the mesh's own space, before aModel, so the model's scale stretches them
// too. Each has half of uWaveHeight as amplitude, so the surface moves at most uWaveHeight up or
// down. The second runs along (0.6, 0.8) in x and z at 0.7 of the frequency: a wavelength of 10
// pairs with one of about 14.3. The normal comes from dx and dz, the exact derivatives of the
// height, so a change to argA or argB must be carried into them or the lighting no longer fits the
// shape. The lower bound on uWaveLength prevents division by zero.
const char* const kWaterVertex = SKY_GLSL_INSTANCED_INPUTS
    "uniform mat4 uViewProj;\n"
    "uniform mat4 uLightViewProj;\n"
    "uniform vec4 uTexST;\n"
    "uniform float uTime, uWaveHeight, uWaveLength, uWaveSpeed;\n"
    "out vec3 vWorld; out vec3 vNormal; out vec2 vUv; out vec4 vColor;\n"
    "#ifdef SKY_SHADOW\n"
    "out vec4 vLight;\n"
    "#endif\n"
    "void main() {\n"
    "  vec3 p = aPosition;\n"
    "  float k = 6.2831853 / max(uWaveLength, 0.01);\n"
    "  float argA = k * (p.x + uWaveSpeed * uTime);\n"
    "  float argB = k * 0.7 * (p.z * 0.8 + p.x * 0.6 - uWaveSpeed * 0.8 * uTime) + 1.3;\n"
    "  float amp = uWaveHeight * 0.5;\n"
    "  p.y += amp * (sin(argA) + sin(argB));\n"
    "  float dx = amp * (k * cos(argA) + k * 0.7 * 0.6 * cos(argB));\n"
    "  float dz = amp * (k * 0.7 * 0.8 * cos(argB));\n"
    "  vec3 n = normalize(vec3(-dx, 1.0, -dz));\n"
    "  vec4 world = aModel * vec4(p, 1.0);\n"
    "  vWorld = world.xyz;\n"
    "  vNormal = mat3(aNormal0, aNormal1, aNormal2) * n;\n"
    "  vUv = aUv * uTexST.xy + uTexST.zw + vec2(uTime * 0.01, uTime * 0.006);\n"
    "  vColor = aColor;\n"
    "#ifdef SKY_SHADOW\n"
    "  vLight = uLightViewProj * world;\n"
    "#endif\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

// facing is 1 when looking straight at the surface and 0 at a grazing angle. It moves the body
// from uDeepColor at grazing angles to the tinted texture head-on, while fresnel moves the result
// towards the reflected sky: facing 1 gives 0.02, 0.5 gives about 0.05 and 0 gives 1. Shadow dims
// the diffuse light and the sun glint but not the sky reflection. uGloss sets both the glint's
// tightness and its strength, so 0 removes it. Alpha rises with fresnel and fog; fully fogged
// water is opaque, so what lies beneath cannot show through the haze.
const char* const kWaterFragment = SKY_GLSL_COMMON SKY_GLSL_LIGHTING
    "in vec3 vWorld; in vec3 vNormal; in vec2 vUv; in vec4 vColor;\n"
    "#ifdef SKY_SHADOW\n"
    "in vec4 vLight;\n"
    "#endif\n"
    "uniform vec4 uColor, uDeepColor;\n"
    "uniform vec3 uReflect;\n"
    "uniform float uGloss;\n"
    "uniform sampler2D uMainTex;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 n = normalize(vNormal);\n"
    "  if (!gl_FrontFacing) n = -n;\n"
    "  n = BumpedNormal(n, vWorld, vUv);\n"
    "  vec3 v = normalize(uCameraPos - vWorld);\n"
    "  float facing = max(dot(n, v), 0.0);\n"
    "  float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);\n"
    "  vec4 tex = texture(uMainTex, vUv);\n"
    "  vec4 body = mix(uDeepColor, uColor * vColor * tex, sqrt(facing));\n"
    "  float sun = SUN_VISIBILITY;\n"
    "  vec3 lit = body.rgb * (uAmbient + uSunColor * max(dot(n, uSunDir), 0.0) * sun);\n"
    "  vec3 rgb = mix(lit, uReflect * SkyReflection(reflect(-v, n)), fresnel);\n"
    "  float glint = pow(max(dot(reflect(-uSunDir, n), v), 0.0), mix(16.0, 400.0, uGloss));\n"
    "  rgb += uSunColor * glint * uGloss * sun;\n"
    "  float fog = FogAmount(length(vWorld - uCameraPos));\n"
    "  rgb = mix(rgb, uFogColor, fog);\n"
    "  float alpha = mix(mix(body.a, 1.0, fresnel), 1.0, fog);\n"
    "  fragColor = vec4(rgb, alpha);\n"
    "}\n";

// Each puff is a flat octagon turned about the vertical to face the camera, so clouds stay upright
// however the aircraft banks. The shading is worked out per corner, not per pixel: a software
// rasterizer pays for every blended pixel, so the fragment stage is one texture read.
const char* const kCloudVertex = SKY_GLSL_COMMON SKY_GLSL_INSTANCED_INPUTS
    "uniform mat4 uViewProj;\n"
    "uniform vec3 uCameraPos, uSunDir;\n"
    "uniform vec4 uTexST;\n"
    "out vec2 vUv; out vec4 vColor; out float vFog;\n"
    "void main() {\n"
    "  vec3 centre = (aModel * vec4(aPosition - vec3(aNormal.xy, 0.0), 1.0)).xyz;\n"
    "  vec3 toEye = uCameraPos - centre;\n"
    "  float dist = length(toEye);\n"
    "  vec3 d = toEye / max(dist, 0.001);\n"
    "  vec3 across = vec3(d.z, 0.0, -d.x);\n"
    "  float acrossLength = length(across);\n"
    "  across = acrossLength > 0.0001 ? across / acrossLength : vec3(1.0, 0.0, 0.0);\n"
    "  vec3 up = cross(d, across);\n"
    "  vec3 offset = across * aNormal.x + up * aNormal.y;\n"
    "  /* A puff thins out as the camera comes close and is gone before it fills the screen. */\n"
    "  float size = aNormal.z;\n"
    "  float near = smoothstep(0.6 * size, 1.8 * size, dist);\n"
    "  /* From the side: sunlit tops, shaded bases; from above all top, from below all base. */\n"
    "  float light = 0.65 + 0.5 * aNormal.y / size * up.y + 0.4 * d.y\n"
    "              + 0.15 * dot(offset / max(size, 0.001), uSunDir);\n"
    "  vec3 shade = mix(vec3(0.72, 0.77, 0.86), vec3(1.0), clamp(light, 0.0, 1.0));\n"
    "  vColor = vec4(aColor.rgb * shade, aColor.a * near);\n"
    "  vUv = aUv * uTexST.xy + uTexST.zw;\n"
    "  vec3 world = centre + offset * step(0.001, near);\n"
    "  vFog = FogAmount(length(world - uCameraPos));\n"
    "  gl_Position = uViewProj * vec4(world, 1.0);\n"
    "}\n";

// Light, fade and fog arrive interpolated from the corners. For this, kCloudVertex expects aNormal
// to hold a corner's offset from the puff's centre in xy and the puff's size in z, with aPosition
// already including that offset, since it subtracts it to recover the centre. A puff of size 100
// is invisible up to 60 from the camera, half faded at 120 and full from 180. Where the fade is
// near zero its corners collapse onto the centre, so it covers no pixels. Fog changes the colour
// but leaves alpha alone, so thin edges stay thin.
const char* const kCloudFragment =
    "in vec2 vUv; in vec4 vColor; in float vFog;\n"
    "uniform vec4 uColor;\n"
    "uniform vec3 uFogColor;\n"
    "uniform sampler2D uMainTex;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 c = uColor * vColor * texture(uMainTex, vUv);\n"
    "  fragColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);\n"
    "}\n";

// Locations 0 and 4 match the instanced inputs, and uLightViewProj must be the matrix used for
// vLight, or shadows land in the wrong place. SunVisibility maps that position to the 0 to 1 range
// and lowers the reference depth by 0.0008 so that a surface does not shade itself. It then
// averages four comparisons: three lit out of four at strength 0.8 gives mix(1, 0.75, 0.8) = 0.8.
// Points outside the map's sides or beyond its far depth count as lit.
const char* const kShadowVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 4) in mat4 aModel;\n"
    "uniform mat4 uLightViewProj;\n"
    "void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }\n";

// Depth is written without any fragment code, so main stays empty. No texture is read, so a
// surface with transparent texels still casts the shadow of its whole mesh.
const char* const kShadowFragment =
    "#version 330 core\n"
    "void main() {}\n";

// The sky is drawn after the opaque surfaces at the far plane, so only the pixels they leave
// uncovered pay for it; the view direction is interpolated rather than unprojected per pixel.
const char* const kSkyVertex =
    "#version 330 core\n"
    "uniform mat4 uInvViewProj;   /* of the camera's rotation only */\n"
    "out vec3 vDirection;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);\n"
    "  vDirection = far.xyz / far.w;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

// Matches SkyMaterial::ColorInDirection.
const char* const kSkyFragment =
    "#version 330 core\n"
    "in vec3 vDirection;\n"
    "uniform vec3 uZenith, uHorizon, uGround, uSunColor, uToSun;\n"
    "uniform float uCosSunRadius, uSunGlow, uSharpness, uExposure;\n"
    "uniform vec4 uHaze;          /* rgb fog colour, a: haze strength at the horizon */\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 d = normalize(vDirection);\n"
    "  vec3 c;\n"
    "  if (d.y >= 0.0) c = mix(uZenith, uHorizon, pow(1.0 - d.y, uSharpness));\n"
    "  else c = mix(uGround, uHorizon, pow(1.0 + d.y, uSharpness * 4.0));\n"
    "  float cosAngle = dot(d, uToSun);\n"
    "  float g = max(cosAngle, 0.0);\n"
    "  g *= g; g *= g; g *= g; g *= g; g *= g; g *= g;  /* to the 64th */\n"
    "  c += uSunColor * ((cosAngle > uCosSunRadius ? 1.0 : 0.0) + uSunGlow * g);\n"
    "  c *= uExposure;\n"
    "  float h = 1.0 - abs(d.y), h2 = h * h, h4 = h2 * h2;\n"
    "  c = mix(c, uHaze.rgb, uHaze.a * (h4 * h4 * h4));\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

// Positions arrive already in world space, so there is no model matrix. The attribute layout
// differs from the instanced one (uv is at 1 and colour at 2), so particles need a vertex array of
// their own.
const char* const kParticleVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform mat4 uViewProj;\n"
    "out vec3 vWorld; out vec2 vUv; out vec4 vColor;\n"
    "void main() {\n"
    "  vWorld = aPosition; vUv = aUv; vColor = aColor;\n"
    "  gl_Position = uViewProj * vec4(aPosition, 1.0);\n"
    "}\n";

// The soft disc needs uv running from 0 to 1 across the quad: it is full within 0.2 of the centre,
// half at 0.6 and gone at 1, so the corners vanish. Additive output has alpha and fog multiplied
// into its colour: alpha 0.5 with fog 0.25 scales rgb by 0.375. It fades to black in fog because
// mixing in the fog colour would brighten a background that is already fogged. Other output keeps
// its colour unmultiplied, so the two modes need different blend factors.
const char* const kParticleFragment =
    "#version 330 core\n" SKY_GLSL_COMMON
    "in vec3 vWorld; in vec2 vUv; in vec4 vColor;\n"
    "uniform sampler2D uMainTex;\n"
    "uniform int uSoftDisc, uAdditive;\n"
    "uniform vec3 uCameraPos;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 c = vColor;\n"
    "  if (uSoftDisc == 1) c.a *= 1.0 - smoothstep(0.2, 1.0, length(vUv * 2.0 - 1.0));\n"
    "  else c *= texture(uMainTex, vUv);\n"
    "  float fog = FogAmount(length(vWorld - uCameraPos));\n"
    "  if (uAdditive == 1) c.rgb *= c.a * (1.0 - fog);\n"
    "  else c.rgb = mix(c.rgb, uFogColor, fog);\n"
    "  fragColor = c;\n"
    "}\n";

// z is 0 and there is no model matrix, so uProjection alone decides the units of aPosition and
// which way y runs. Overlapping elements share one depth, which leaves draw order to decide what
// is on top.
const char* const kUiVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform mat4 uProjection;\n"
    "out vec2 vUv; out vec4 vColor;\n"
    "void main() { vUv = aUv; vColor = aColor; gl_Position = uProjection * vec4(aPosition, 0.0, 1.0); }\n";

// There is no untextured path: a plain coloured shape needs a white texel bound, because the
// texture always multiplies the vertex colour and its alpha.
const char* const kUiFragment =
    "#version 330 core\n"
    "in vec2 vUv; in vec4 vColor;\n"
    "uniform sampler2D uTexture;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vColor * texture(uTexture, vUv); }\n";

}  // namespace sky::shaders
