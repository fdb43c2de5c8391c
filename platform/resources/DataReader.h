#pragma once

#include "platform/resources/DataError.h"

#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The values a ranged read accepts: from min (or just above it) to max. NaN is never inside.
template <typename T> struct DataRange {
    T min;
    T max;
    bool aboveMin = false;

    constexpr bool Contains(T value) const { return (aboveMin ? value > min : value >= min) && value <= max; }
};

template <typename T> constexpr DataRange<T> InRange(T min, T max) {
    return {min, max, false};
}
constexpr DataRange<float> NonNegative(float max) {
    return {0.f, max, false};
}
constexpr DataRange<float> Positive(float max) {
    return {0.f, max, true};
}

// Typed access to a loaded JSON document for data loaders. Every mismatch throws a DataError in one
// shape: "<file>: field 'rows[2].maxLevel': expected an integer, found a string \"ten\"".
// Readers share the document, so children stay valid after the parent is gone.
class DataReader {
public:
    // `file` names the document in messages (Resources passes "assets/Levels/levels.json").
    DataReader(nlohmann::json document, std::string file);

    const std::string& File() const;
    // Where this reader stands in the document ("rows[2]"); empty at the top.
    const std::string& Path() const { return _path; }
    const nlohmann::json& Json() const;

    // These throw when this value is not an object. A present field of the wrong type throws even
    // with a fallback: the fallback is only for fields left out.
    bool Has(std::string_view field) const;
    int Int(std::string_view field) const;
    int Int(std::string_view field, int fallback) const;
    float Float(std::string_view field) const;
    float Float(std::string_view field, float fallback) const;
    bool Bool(std::string_view field) const;
    bool Bool(std::string_view field, bool fallback) const;
    std::string String(std::string_view field) const;
    std::string String(std::string_view field, std::string_view fallback) const;
    DataReader Object(std::string_view field) const;
    std::vector<DataReader> Array(std::string_view field) const;
    // An array of at most `most` entries: lists a loader walks pair by pair, or builds a body for each
    // entry of, stay small.
    std::vector<DataReader> Array(std::string_view field, std::size_t most) const;

    // Ranged reads: a value outside the range throws "expected a number from 0 to 60, found 75". With a
    // fallback, a field left out gives the fallback.
    int Int(std::string_view field, DataRange<int> range) const;
    int Int(std::string_view field, int fallback, DataRange<int> range) const;
    float Float(std::string_view field, DataRange<float> range) const;
    float Float(std::string_view field, float fallback, DataRange<float> range) const;
    // Three numbers (x, y, z), each in the range.
    glm::vec3 Vec3(std::string_view field, DataRange<float> each) const;
    // The index of the field's text among names; anything else throws "expected one of A, B, found \"C\"".
    std::size_t OneOf(std::string_view field, std::span<const std::string_view> names) const;

    // The value this reader stands on, for arrays of plain values and documents that are arrays.
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
    int AsInt(DataRange<int> range) const;
    float AsFloat(DataRange<float> range) const;
    glm::vec3 AsVec3(DataRange<float> each) const;
    std::vector<DataReader> Elements() const;
    // An object's fields sorted by name, for tables keyed by name.
    std::vector<std::pair<std::string, DataReader>> Members() const;

    // For checks the loader makes itself; an empty field means this value.
    // throw reader.Error("maxLevel", "expected at least minLevel (3), found 2");
    DataError Error(std::string_view field, std::string_view problem) const;

private:
    struct Document;

    DataReader(std::shared_ptr<const Document> document, const nlohmann::json* value, std::string path);

    std::string PathOf(std::string_view field) const;
    DataReader Child(std::string_view field, const char* expected) const;
    DataReader At(const nlohmann::json& value, std::string path) const;
    const nlohmann::json& Expect(bool matches, const char* expected) const;
    const nlohmann::json& ExpectObject() const;

    std::shared_ptr<const Document> _document;
    const nlohmann::json* _value;
    std::string _path;
};

} // namespace engine
