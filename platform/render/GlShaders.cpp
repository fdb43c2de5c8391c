/*
 * Holds the GLSL for two programs: a lit one for instanced meshes and a flat one for textured,
 * coloured triangles. The sources have no version line because GlProgram::Compile adds it, so they
 * must be valid in both GLSL ES 3.00 and 3.30 core. The attribute locations must agree with
 * GlResources::Upload and the GlFlatBatch constructor, and the uniform names with the lookups in
 * GlRenderer and GlFlatBatch.
 */
#include "platform/render/GlShaders.h"

namespace engine {

// Locations 2 to 7 carry the 24 floats written by AppendInstance; 0, 1 and 8 come from the mesh
// vertex. The shade scales the colour but leaves alpha alone.
const char* const GlShaders::kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
layout(location = 8) in float aShade;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec2 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = vec4(iColor.rgb * aShade, iColor.a);
    vParams = iParams.xy;
    gl_Position = uViewProj * world;
}
)";

// Ambient light goes from the first colour for normals facing down to the second for those facing
// up. The rim is zero at metal 0, and emission 1 shows the plain base colour without lighting.
const char* const GlShaders::kLitFragment = R"(
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform float uOrthographic;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vParams;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = uOrthographic > 0.5 ? -uCameraForward : normalize(uCameraPos - vWorld);
    float metal = vParams.x;
    float emission = vParams.y;
    vec3 base = vColor.rgb;
    float diffuse = max(dot(n, uLightDir), 0.0);
    vec3 ambient = mix(vec3(0.50, 0.47, 0.60), vec3(0.78, 0.78, 0.86), 0.5 + 0.5 * n.y);
    vec3 color = base * (ambient * (0.8 - 0.12 * metal) + diffuse * (0.48 + 0.1 * metal));
    vec3 h = normalize(uLightDir + v);
    float highlight = pow(max(dot(n, h), 0.0), mix(20.0, 48.0, metal)) * mix(0.12, 0.8, metal);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 1.5) * metal;
    color += highlight * mix(vec3(1.0), base + vec3(0.35), metal) + rim * (base * 0.9 + vec3(0.2));
    color = mix(color, base, emission);
    fragColor = vec4(min(color, vec3(1.0)), vColor.a);
}
)";

const char* const GlShaders::kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The texel multiplies the vertex colour, so a white opaque texel leaves it unchanged.
const char* const GlShaders::kFlatFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace engine
