/*
 * Stores an axis-aligned box as centre and half size, converting to corners and back whenever it
 * grows to take in a point or another box.
 */
#pragma once

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    glm::vec3 center{0.f};
    // A default box is the single point at the origin, so growing one keeps the origin inside.
    glm::vec3 extents{0.f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.f; }
    bool Contains(const glm::vec3& p) const {
        // Points exactly on a face count as inside.
        return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
    }
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
    }
    // The box around this one carried by the matrix.
    Bounds Transformed(const glm::mat4& m) const {
        const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.f));
        glm::vec3 e{0.f};
        for (int i = 0; i < 3; ++i) {
            // Absolute columns give the farthest reach per axis: unit extents turned 45 degrees
            // about z reach 1.414 in x.
            e += glm::abs(glm::vec3(m[i])) * extents[i];
        }
        return {c, e};
    }
};

} // namespace engine
