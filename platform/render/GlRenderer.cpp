/*
 * Draws a frame with OpenGL in a fixed order: a full clear to black, the cameras of the loaded
 * scenes by rising depth, then the UI on top. A camera pass sorts the scene's renderers into
 * opaque buckets per mesh and a transparent list, then draws the buckets, the tubes, the
 * transparent items and last the trails. Later passes lean on the GL state left by earlier ones
 * (depth writes, blending, culling), so the steps can't be swapped freely. The background and the
 * trails refill the same flat batch, which the UI pass is also given. Capture reads whatever the
 * framebuffer holds, so it belongs after Render.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlFlatBatch.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlUiPass.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/TubeRenderer.h"
#include "platform/render/Window.h"
#include "platform/time/Time.h"
#include "platform/ui/SpriteFactory.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {

const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.45f, 0.7f, -0.55f)); // towards the light

// Adds 24 floats per instance: the matrix in column order (16), the colour (4), metallic, emission
// and two zeros of padding. Without a material the instance is white, with no metallic or
// emission. Instances lie back to back, so a change of size or order here must be matched where
// the data is read.
void AppendInstance(std::vector<float>& out, const glm::mat4& model, const Material* material) {
    const float* m = glm::value_ptr(model);
    out.insert(out.end(), m, m + 16);
    const Color c = material ? material->Color() : Color::White();
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
    out.insert(out.end(),
               {material ? material->Metallic() : 0.f, material ? material->Emission() : 0.f, 0.f, 0.f});
}

// Masking with 31 keeps the shift within the 32 bits of the mask, where a larger one would be
// undefined; layer 33 tests bit 1, for example.
bool Visible(const Camera& camera, const Component& c) {
    return (camera.CullingMask() & (1u << (c.gameObject().Layer() & 31))) != 0;
}

// Lets the entry points be loaded inside Impl's initializer list, before the shader program makes
// its first GL call.
const GlApi& Loaded(GlApi& gl) {
    if (const char* missing = gl.Load(&Window::ProcAddress)) {
        throw std::runtime_error(std::string("GL entry point missing: ") + missing);
    }
    return gl;
}

} // namespace

struct GlRenderer::Impl {
    // Opaque renderers of one mesh, drawn in one instanced call.
    struct Bucket {
        MeshPtr mesh;
        std::vector<float> instances;
    };
    // Held for one camera pass: depth is measured for that camera, and the material pointer is
    // borrowed from the renderer.
    struct Transparent {
        float depth;
        MeshPtr mesh;
        glm::mat4 model;
        const Material* material;
    };

    // Members are built in this order and destroyed in reverse. gl must stay ahead of the program,
    // resources and batches, which are constructed with it, and ui must follow the resources and
    // flat batch it is given.
    Window& window;
    GlApi gl;
    GlProgram lit;
    GLint viewProjUniform, lightUniform, cameraPosUniform, cameraForwardUniform, orthographicUniform;
    GlResources resources;
    GlFlatBatch flat;
    GlUiPass ui;
    // Keyed by mesh id. Entries outlive a camera pass, so a mesh drawn again reuses its instance
    // storage.
    std::unordered_map<std::uint64_t, Bucket> buckets;
    std::vector<Transparent> transparent;
    std::vector<float> scratch;
    int drawCalls = 0;

    explicit Impl(Window& w)
        : window(w), lit(Loaded(gl), w.IsGles(), GlShaders::kLitVertex, GlShaders::kLitFragment),
          viewProjUniform(lit.Uniform("uViewProj")), lightUniform(lit.Uniform("uLightDir")),
          cameraPosUniform(lit.Uniform("uCameraPos")), cameraForwardUniform(lit.Uniform("uCameraForward")),
          orthographicUniform(lit.Uniform("uOrthographic")), resources(gl), flat(gl, w.IsGles()),
          ui(gl, resources, flat) {
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    }

    void Draw(const MeshPtr& mesh, const std::vector<float>& instances) {
        drawCalls += resources.DrawInstances(mesh, instances) ? 1 : 0;
    }

    // The corners are already in clip space and the matrix is the identity, so the quad fills the
    // viewport whatever the camera's projection. With the depth test off it leaves no depth behind
    // either.
    void DrawBackground(const Camera& camera) {
        flat.Clear();
        const glm::vec4 top = camera.BackgroundTop().ToVec4();
        const glm::vec4 bottom = camera.BackgroundBottom().ToVec4();
        flat.Quad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, bottom, top, top, bottom);
        flat.Upload();
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_BLEND);
        flat.Draw(glm::mat4(1.f), resources.Texture(SpriteFactory::White()), 0, 6);
        ++drawCalls;
    }

    // Camera-facing ribbons through each trail's points, fading from head to tail.
    void DrawTrails(const std::vector<TrailRenderer*>& trails, const Camera& camera,
                    const glm::mat4& viewProj) {
        flat.Clear();
        const double now = Time::timeAsDouble();
        const glm::vec3 camPos = camera.transform().Position();
        const glm::vec3 camForward = camera.transform().Forward();
        std::vector<TrailRenderer::Point> points;
        std::vector<glm::vec3> left;
        std::vector<glm::vec3> right;
        std::vector<glm::vec4> colors;
        for (const TrailRenderer* trail : trails) {
            // Skipping a lifetime of zero also guards the division by Time() below.
            if (!Visible(camera, *trail) || trail->Time() <= 0.f) {
                continue;
            }
            points = trail->Points();
            // The object's current position joins the local copy as a point of age zero, so the
            // ribbon reaches the object between recorded points.
            if (trail->Emitting()) {
                points.push_back({trail->transform().Position(), now});
            }
            if (points.size() < 2) {
                continue;
            }
            left.resize(points.size());
            right.resize(points.size());
            colors.resize(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                // The direction at a point runs from its previous to its next neighbour, with the
                // indices clamped at the ends: of four points, the first uses 1 - 0, the second 2
                // - 0 and the last 3 - 2.
                const glm::vec3 ahead =
                    points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
                const glm::vec3 view = camera.Orthographic() ? camForward : points[i].position - camPos;
                glm::vec3 side = glm::cross(ahead, view);
                // The cross product vanishes where points coincide or the trail runs along the
                // line of sight. Normalizing it would give NaN, so the ribbon shrinks to zero
                // width there.
                side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : glm::vec3(0.f);
                // Age as a share of the lifetime: a point born 0.5 s ago in a trail of 2 s gets u
                // = 0.25, so a width going from 1 to 0 is 0.75 there. Older points clamp to the
                // end values.
                const float u =
                    std::clamp(static_cast<float>((now - points[i].birth) / trail->Time()), 0.f, 1.f);
                const float width = trail->StartWidth() + (trail->EndWidth() - trail->StartWidth()) * u;
                left[i] = points[i].position - side * width * 0.5f;
                right[i] = points[i].position + side * width * 0.5f;
                colors[i] = Color::Lerp(trail->StartColor(), trail->EndColor(), u).ToVec4();
            }
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                flat.Quad(left[i], left[i + 1], right[i + 1], right[i], colors[i], colors[i + 1],
                          colors[i + 1], colors[i]);
            }
        }
        if (flat.Vertices().empty()) {
            return;
        }
        flat.Upload();
        flat.Draw(viewProj, resources.Texture(SpriteFactory::White()), 0, flat.Vertices().size());
        ++drawCalls;
    }

    void DrawCamera(const Camera& camera, bool first) {
        if (first) {
            DrawBackground(camera);
        }
        // A depth clear obeys the depth mask, so writes must be on first. Clearing per camera lets
        // a later camera draw over an earlier one whatever their distances.
        gl.DepthMask(GL_TRUE);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
        const glm::vec3 camPos = camera.transform().Position();
        const glm::vec3 camForward = camera.transform().Forward();

        // Only the instances are emptied; buckets that stay empty after the gathering below are
        // erased once the opaque pass is done.
        for (auto& [id, bucket] : buckets) {
            bucket.instances.clear();
        }
        transparent.clear();
        std::vector<TubeRenderer*> tubes;
        std::vector<TrailRenderer*> trails;
        for (Scene* scene : SceneManager::LoadedScenes()) {
            const RenderWorld* world = scene->FindSystem<RenderWorld>();
            if (!world) {
                continue;
            }
            for (MeshRenderer* r : world->MeshRenderers()) {
                const MeshPtr& mesh = r->GetMesh();
                if (!mesh || !Visible(camera, *r)) {
                    continue;
                }
                const Material* material = r->SharedMaterial().get();
                const glm::mat4 model = r->transform().LocalToWorldMatrix();
                if (material && material->Color().a < 0.999f) {
                    // Depth is the distance of the object's origin along the camera's forward: a
                    // camera at z = -10 looking along +z sees an object at z = 5 at depth 15.
                    transparent.push_back(
                        {glm::dot(glm::vec3(model[3]) - camPos, camForward), mesh, model, material});
                    continue;
                }
                Bucket& bucket = buckets[mesh->Id()];
                bucket.mesh = mesh;
                AppendInstance(bucket.instances, model, material);
            }
            for (TubeRenderer* t : world->Tubes()) {
                if (Visible(camera, *t)) {
                    tubes.push_back(t);
                }
            }
            trails.insert(trails.end(), world->Trails().begin(), world->Trails().end());
        }

        // Uniform calls act on the program in use, so this must precede them.
        lit.Use();
        gl.UniformMatrix4fv(viewProjUniform, 1, GL_FALSE, glm::value_ptr(viewProj));
        gl.Uniform3f(lightUniform, kLightDirection.x, kLightDirection.y, kLightDirection.z);
        gl.Uniform3f(cameraPosUniform, camPos.x, camPos.y, camPos.z);
        gl.Uniform3f(cameraForwardUniform, camForward.x, camForward.y, camForward.z);
        gl.Uniform1f(orthographicUniform, camera.Orthographic() ? 1.f : 0.f);
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        // Primitives are wound clockwise seen from outside.
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(GL_BACK);
        gl.FrontFace(GL_CW);
        gl.Disable(GL_BLEND);
        for (auto& [id, bucket] : buckets) {
            Draw(bucket.mesh, bucket.instances);
        }
        for (TubeRenderer* t : tubes) {
            scratch.clear();
            // The identity matrix means that a tube's mesh is taken as being in world space
            // already.
            AppendInstance(scratch, glm::mat4(1.f), t->SharedMaterial().get());
            Draw(t->GetMesh(), scratch);
        }
        // Buckets of meshes not drawn this frame go, so that the mesh can be freed.
        std::erase_if(buckets, [](const auto& entry) { return entry.second.instances.empty(); });

        // Transparent renderers back to front, consecutive ones of a mesh together.
        gl.Enable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 1 gives 0.5 + 1 * 0.5
        // = 1, where the colour factors would give 0.75.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but write none, so they don't
        // cut out what is drawn after them.
        gl.DepthMask(GL_FALSE);
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
        // Only neighbours in the sorted list are merged, since joining others would break the
        // back-to-front order: meshes A A B A take three draws.
        for (std::size_t i = 0; i < transparent.size();) {
            scratch.clear();
            std::size_t j = i;
            for (; j < transparent.size() && transparent[j].mesh == transparent[i].mesh; ++j) {
                AppendInstance(scratch, transparent[j].model, transparent[j].material);
            }
            Draw(transparent[i].mesh, scratch);
            i = j;
        }
        // Ribbons may turn either side to the camera, so culling is off for them; they also use
        // the blending and disabled depth writes set above.
        gl.Disable(GL_CULL_FACE);
        DrawTrails(trails, camera, viewProj);
        gl.DepthMask(GL_TRUE);
    }

    void Render() {
        drawCalls = 0;
        // The bars beside a letterboxed screen stay the clear colour: a clear ignores the viewport.
        const Letterbox screen = window.Screen();
        gl.Viewport(screen.origin.x, screen.origin.y, screen.size.x, screen.size.y);
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(0.f, 0.f, 0.f, 1.f);
        gl.ClearDepthf(1.f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        std::vector<Camera*> cameras;
        for (Scene* scene : SceneManager::LoadedScenes()) {
            if (const RenderWorld* world = scene->FindSystem<RenderWorld>()) {
                cameras.insert(cameras.end(), world->Cameras().begin(), world->Cameras().end());
            }
        }
        // The sort is stable, so cameras of equal depth keep the order in which they were
        // gathered.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            DrawCamera(*cameras[i], i == 0);
        }
        drawCalls += ui.Draw(screen.size);
        gl.BindVertexArray(0);
        ui.EndFrame();
        resources.Purge();
    }
};

// Building Impl loads GL functions and compiles shaders, so the window's GL context must be
// current by now.
GlRenderer::GlRenderer(Window& window) : _impl(std::make_unique<Impl>(window)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render() {
    _impl->Render();
}

// Reads the whole drawable area, bars included, as four bytes per pixel with the top row first.
// The result is false if a GL error is pending, including one raised by an earlier call.
bool GlRenderer::Capture(Screenshot& out) {
    const glm::ivec2 size = _impl->window.DrawableSize();
    out.width = size.x;
    out.height = size.y;
    out.rgba.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    _impl->gl.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL rows start at the bottom; blending leaves partial alpha that image viewers would show.
    const auto stride = static_cast<std::ptrdiff_t>(size.x) * 4;
    // Swaps rows from the outside in: at height 5, row 0 with 4 and row 1 with 3, while the middle
    // row stays.
    for (std::ptrdiff_t y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(out.rgba.begin() + y * stride, out.rgba.begin() + (y + 1) * stride,
                         out.rgba.begin() + (size.y - 1 - y) * stride);
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return _impl->gl.GetError() == GL_NO_ERROR;
}

// Blocks until the GL has completed the commands issued so far.
void GlRenderer::Finish() {
    _impl->gl.Finish();
}

int GlRenderer::DrawCalls() const {
    return _impl->drawCalls;
}

} // namespace engine
