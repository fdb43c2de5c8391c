#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Keystone::Scripts::Data::Management {

// Reading and writing records as JSON text (the library's default settings, no indentation).
class JsonHelper {
public:
    // The text is not JSON, or not the shape of the object asked for.
    class ReadError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Empty text gives nothing; unreadable text throws ReadError.
    template <typename T> static std::optional<T> ToJsonObject(std::string_view jsonString) {
        if (jsonString.empty()) {
            return std::nullopt;
        }
        try {
            return nlohmann::json::parse(jsonString).get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw ReadError(e.what());
        }
    }

    template <typename T> static std::string ToJsonString(const T& obj) { return nlohmann::json(obj).dump(); }

    // Member readers for records. A missing member leaves out unchanged; a member of another type (or
    // an integer out of range) throws ReadError, as does an object that is not a JSON object.
    static void ReadField(const nlohmann::json& object, const char* name, int& out);
    static void ReadField(const nlohmann::json& object, const char* name, bool& out);
    // A number beyond the largest finite float is out of range too.
    static void ReadField(const nlohmann::json& object, const char* name, float& out);
    static void ReadField(const nlohmann::json& object, const char* name, std::string& out);

    // False when any number in the value is NaN or infinite (JSON would write it as null).
    static bool AllNumbersFinite(const nlohmann::json& value);

    // The float as the JSON number of its shortest text, so 0.1f is written 0.1 and reads back as 0.1f.
    static nlohmann::json FloatValue(float value);
};

} // namespace Keystone::Scripts::Data::Management
