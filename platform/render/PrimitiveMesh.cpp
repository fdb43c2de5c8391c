/*
 * Generates the primitive meshes by collecting vertices and indices in a Builder and handing them
 * to a Mesh. Faceted shapes give each face its own corners, while round ones go through Lathe,
 * which turns a profile about the y axis with smooth normals. The fixed shapes are built on first
 * use and then shared, whereas panels, custom cylinders and tubes are generated on each call. The
 * same winding rule runs through all of them: the cross product of a triangle's first two edges
 * points outwards.
 */
#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(glm::vec3 p, glm::vec3 n) {
        vertices.push_back({p, n});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Faces are wound clockwise as seen from outside (the side the normal points to); the renderer culls
    // the others.
    void FlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        // The order of the corners decides the normal as well as the winding. The first three must
        // not lie on one line, or there is no direction to normalise, and d must lie in their
        // plane.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const auto i = Add(a, n);
        Add(b, n);
        Add(c, n);
        Add(d, n);
        Triangle(i, i + 1, i + 2);
        Triangle(i, i + 2, i + 3);
    }
    void FlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        // C++ leaves the order of these Add calls open, but each returns the index of its own
        // corner, so the winding holds either way.
        Triangle(Add(a, n), Add(b, n), Add(c, n));
    }
    // Moves the arrays out, so a Builder makes one mesh.
    MeshPtr Make(std::string name) {
        return std::make_shared<Mesh>(std::move(name), std::move(vertices), std::move(indices));
    }
};

glm::vec3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A smooth surface of revolution about y from a profile of (radius, y) points, bottom to top.
MeshPtr Lathe(std::string name, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
              int segments) {
    Builder b;
    // One column more than there are segments: the last repeats the first one's place, so the
    // triangles below need no wrap-around. Vertex i of column s has index s * rows + i.
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const glm::vec3 n{std::cos(a) * normals[i].x, normals[i].y, std::sin(a) * normals[i].x};
            b.Add(Ring(a, profile[i].x, profile[i].y), glm::normalize(n));
        }
    }
    // Repeated profile points make creases and points on the axis make fans: neither needs the
    // triangles that would have no area.
    const auto rows = static_cast<std::uint32_t>(profile.size());
    for (int s = 0; s < segments; ++s) {
        for (std::uint32_t i = 0; i + 1 < rows; ++i) {
            if (profile[i] == profile[i + 1]) {
                continue;
            }
            const std::uint32_t a = static_cast<std::uint32_t>(s) * rows + i;
            const std::uint32_t c = a + rows;
            // Each triangle has one edge along a ring, and is left out when that ring has shrunk
            // to the axis. For the coin, four of the nine profile steps are creases, the two faces
            // give one triangle each and the other three steps give two, which makes 8 per segment
            // and 192 in all.
            if (profile[i + 1].x > 0.f) {
                b.Triangle(a, a + 1, c + 1);
            }
            if (profile[i].x > 0.f) {
                b.Triangle(a, c + 1, c);
            }
        }
    }
    return b.Make(std::move(name));
}

} // namespace

MeshPtr PrimitiveMesh::Box() {
    // A static local is initialised once, even with several threads calling. Every caller gets the
    // same mesh with the same id, which is what lets renderers share a draw call.
    static const MeshPtr mesh = [] {
        Builder b;
        const float h = 0.5f;
        // Corners 0 to 3 go round the -z face and 4 to 7 repeat them at +z. Six faces of four
        // corners make 24 vertices, since each face needs its own normal.
        const glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                                {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
        b.FlatQuad(p[0], p[3], p[2], p[1]); // front (-z)
        b.FlatQuad(p[5], p[6], p[7], p[4]); // back
        b.FlatQuad(p[4], p[7], p[3], p[0]); // left
        b.FlatQuad(p[1], p[2], p[6], p[5]); // right
        b.FlatQuad(p[3], p[7], p[6], p[2]); // top
        b.FlatQuad(p[4], p[0], p[1], p[5]); // bottom
        return b.Make("Box");
    }();
    return mesh;
}

// Needs at least 3 segments: with 2, a cap's corners and its centre lie on one line and have no
// normal. Each segment adds a side quad and two cap triangles, 10 vertices in all, so the shared
// cylinder of 20 segments has 200.
MeshPtr PrimitiveMesh::CreateCylinder(int segments, float radius, float height) {
    Builder b;
    const float y0 = -height * 0.5f;
    const float y1 = height * 0.5f;
    for (int s = 0; s < segments; ++s) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(segments);
        b.FlatQuad(Ring(a0, radius, y0), Ring(a0, radius, y1), Ring(a1, radius, y1), Ring(a1, radius, y0));
        b.FlatTriangle({0.f, y1, 0.f}, Ring(a1, radius, y1), Ring(a0, radius, y1));
        b.FlatTriangle({0.f, y0, 0.f}, Ring(a0, radius, y0), Ring(a1, radius, y0));
    }
    return b.Make("Cylinder");
}

MeshPtr PrimitiveMesh::Cylinder() {
    static const MeshPtr mesh = CreateCylinder(20, 0.5f, 2.f);
    return mesh;
}

MeshPtr PrimitiveMesh::Coin() {
    static const MeshPtr mesh = [] {
        // Smooth around, creased between face, bevel and edge: few vertices for the thousands drawn.
        constexpr float r = 0.5f;
        constexpr float face = 0.42f; // radius of the flat faces
        constexpr float top = 0.08f;  // half thickness at the faces
        constexpr float edge = 0.03f; // half height of the straight edge
        // The bevel runs from (0.5, 0.03) to (0.42, 0.08), a step of (-0.08, 0.05). Swapping the
        // parts and dropping the sign gives the outward perpendicular (0.05, 0.08), about (0.53,
        // 0.85) when normalised.
        const glm::vec2 bevelUp = glm::normalize(glm::vec2(top - edge, r - face));
        const glm::vec2 bevelDown{bevelUp.x, -bevelUp.y};
        // Each rim point appears twice, once with the normal of either side, which makes the
        // crease. Both lists are read by the same index and must stay equally long.
        const std::vector<glm::vec2> profile = {{0.f, -top}, {face, -top}, {face, -top}, {r, -edge},
                                                {r, -edge},  {r, edge},    {r, edge},    {face, top},
                                                {face, top}, {0.f, top}};
        const std::vector<glm::vec2> normals = {{0.f, -1.f}, {0.f, -1.f}, bevelDown, bevelDown,  {1.f, 0.f},
                                                {1.f, 0.f},  bevelUp,     bevelUp,   {0.f, 1.f}, {0.f, 1.f}};
        return Lathe("Coin", profile, normals, 24);
    }();
    return mesh;
}

MeshPtr PrimitiveMesh::Sphere() {
    static const MeshPtr mesh = [] {
        std::vector<glm::vec2> profile;
        std::vector<glm::vec2> normals;
        constexpr int rings = 10;
        // Eleven points, 18 degrees apart, run from the bottom pole to the top one.
        for (int i = 0; i <= rings; ++i) {
            const float t = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / rings;
            profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
            normals.push_back({std::cos(t), std::sin(t)});
        }
        return Lathe("Sphere", profile, normals, 16);
    }();
    return mesh;
}

MeshPtr PrimitiveMesh::Capsule() {
    static const MeshPtr mesh = [] {
        std::vector<glm::vec2> profile;
        std::vector<glm::vec2> normals;
        constexpr int cap = 5;
        for (int i = 0; i <= cap; ++i) {
            const float t = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(i) / cap;
            profile.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t)});
            normals.push_back({std::cos(t), std::sin(t)});
        }
        // The lower cap ends at (0.5, -0.5) and this one starts at (0.5, 0.5), both with a
        // horizontal normal. Lathe joins neighbouring points, so that step becomes the straight
        // wall without further code.
        for (int i = 0; i <= cap; ++i) {
            const float t = glm::half_pi<float>() * static_cast<float>(i) / cap;
            profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
            normals.push_back({std::cos(t), std::sin(t)});
        }
        return Lathe("Capsule", profile, normals, 16);
    }();
    return mesh;
}

MeshPtr PrimitiveMesh::Quad() {
    static const MeshPtr mesh = [] {
        Builder b;
        b.FlatQuad({-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f});
        return b.Make("Quad");
    }();
    return mesh;
}

MeshPtr PrimitiveMesh::RoundedPanel(float width, float height, float radius, float depth) {
    // A larger radius would push the corner centres past each other. A 4 x 2 panel asked for
    // radius 3 gets 1, with centres at x = 1 and -1 and y = 0.
    radius = std::min({radius, width * 0.5f, height * 0.5f});
    constexpr int cornerSteps = 6;
    // Outline counter-clockwise (seen from -z) with outward normals.
    std::vector<glm::vec2> outline;
    std::vector<glm::vec2> outward;
    const glm::vec2 inner{width * 0.5f - radius, height * 0.5f - radius};
    const glm::vec2 centers[4] = {
        {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    // Each corner covers 90 degrees with both ends included, 28 points in all. One corner's last
    // point and the next one's first share a normal, so the straight side between them is shaded
    // flat.
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= cornerSteps; ++i) {
            const float a =
                glm::half_pi<float>() * (static_cast<float>(c) + static_cast<float>(i) / cornerSteps);
            const glm::vec2 d{std::cos(a), std::sin(a)};
            outline.push_back(centers[c] + d * radius);
            outward.push_back(d);
        }
    }
    Builder b;
    const float zf = -depth * 0.5f;
    const float zb = depth * 0.5f;
    const auto n = static_cast<std::uint32_t>(outline.size());
    const auto front = b.Add({0.f, 0.f, zf}, {0.f, 0.f, -1.f});
    for (const glm::vec2 p : outline) {
        b.Add({p, zf}, {0.f, 0.f, -1.f});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        // The outline runs counter-clockwise from this side, so the fan takes its points in
        // reverse; the back fan takes them in order. The modulo closes the last wedge.
        b.Triangle(front, front + 1 + (i + 1) % n, front + 1 + i);
    }
    const auto back = b.Add({0.f, 0.f, zb}, {0.f, 0.f, 1.f});
    for (const glm::vec2 p : outline) {
        b.Add({p, zb}, {0.f, 0.f, 1.f});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        b.Triangle(back, back + 1 + i, back + 1 + (i + 1) % n);
    }
    // The sides repeat the outline because their normals point outwards, not along z. Point i has
    // its front vertex at side + 2 * i and its back vertex right after it.
    const auto side = static_cast<std::uint32_t>(b.vertices.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        b.Add({outline[i], zf}, {outward[i], 0.f});
        b.Add({outline[i], zb}, {outward[i], 0.f});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t a = side + 2 * i;
        const std::uint32_t c = side + 2 * ((i + 1) % n);
        b.Triangle(a, c, c + 1);
        b.Triangle(a, c + 1, a + 1);
    }
    return b.Make("RoundedPanel");
}

void PrimitiveMesh::BuildTube(Mesh& mesh, std::span<const glm::vec3> points, float radius, int sides) {
    BuildTubes(mesh, {std::vector<glm::vec3>(points.begin(), points.end())}, radius, sides);
}

void PrimitiveMesh::BuildTubes(Mesh& mesh, const std::vector<std::vector<glm::vec3>>& strands, float radius,
                               int sides) {
    Builder b;
    for (const std::vector<glm::vec3>& points : strands) {
        // A strand with fewer than two points, or a tube with fewer than three sides, adds
        // nothing. If no strand is left, the mesh still gets empty geometry, which clears the old
        // shape.
        if (points.size() < 2 || sides < 3) {
            continue;
        }
        // Parallel transport keeps the rings from twisting along the curve; it starts across the first
        // segment that has a length.
        glm::vec3 tangent{1.f, 0.f, 0.f};
        for (std::size_t i = 1; i < points.size(); ++i) {
            const glm::vec3 d = points[i] - points[0];
            if (glm::dot(d, d) > 1e-12f) {
                tangent = glm::normalize(d);
                break;
            }
        }
        // The starting axis must not be nearly parallel to the tangent, or removing the tangent's
        // share from it would leave almost nothing to normalise.
        glm::vec3 normal = std::abs(tangent.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        normal = glm::normalize(normal - tangent * glm::dot(normal, tangent));
        const auto first = static_cast<std::uint32_t>(b.vertices.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Inner points look from the previous to the next neighbour, so a ring at a bend takes
            // the direction between both segments: (0,0,0), (1,0,0), (1,1,0) gives (1,1,0) before
            // normalising. The ends use their only segment.
            const glm::vec3 ahead = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
            if (glm::dot(ahead, ahead) > 1e-12f) {
                const glm::vec3 next = glm::normalize(ahead);
                const glm::vec3 projected = normal - next * glm::dot(normal, next);
                // Normal and tangent change together or not at all, which keeps them
                // perpendicular. When the path doubles back, or turns straight along the old
                // normal, the previous frame is used again.
                if (glm::dot(projected, projected) > 1e-12f) {
                    normal = glm::normalize(projected);
                    tangent = next;
                }
            }
            const glm::vec3 binormal = glm::cross(tangent, normal);
            for (int s = 0; s < sides; ++s) {
                const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
                const glm::vec3 n = normal * std::cos(a) + binormal * std::sin(a);
                b.Add(points[i] + n * radius, n);
            }
        }
        const auto ring = static_cast<std::uint32_t>(sides);
        for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
            for (std::uint32_t s = 0; s < ring; ++s) {
                const std::uint32_t a = first + i * ring + s;
                // Rings have no repeated closing vertex here, unlike in Lathe, so the last side
                // wraps to the first. Adding first keeps strands apart: after 10 points with 8
                // sides the next one starts at 80. The ends stay open.
                const std::uint32_t c = first + i * ring + (s + 1) % ring;
                b.Triangle(a, c, c + ring);
                b.Triangle(a, c + ring, a + ring);
            }
        }
    }
    mesh.SetGeometry(std::move(b.vertices), std::move(b.indices));
}

} // namespace engine
