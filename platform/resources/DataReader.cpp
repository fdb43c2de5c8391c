/*
 * Gives data loaders typed, checked reads of a JSON document and turns a mismatch into a DataError
 * that names the file and the place. A read by field goes through Child, which insists on an
 * object, finds the field and returns a new reader standing on it; the matching As... method or
 * Elements then checks the type and converts. Readers share one const Document and hold a raw
 * pointer into its tree, so descending copies no JSON. The path string grows with each step down,
 * which is how an error can say where it happened.
 */
#include "platform/resources/DataReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Counts bytes of the dumped text, quotes and escapes included, so a string that is cut also loses
// its closing quote.
constexpr std::size_t kQuotedLimit = 40;

// "a string \"ten\"", "an integer 3", "an object": enough for a designer to find the value.
std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return fmt::format("a boolean {}", value.dump());
    // The parser stores whole numbers of zero and up as unsigned and negative ones as signed; a
    // designer sees both as integers.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return fmt::format("an integer {}", value.dump());
    case nlohmann::json::value_t::number_float:
        return fmt::format("a number {}", value.dump());
    case nlohmann::json::value_t::string: {
        std::string text = value.dump();
        if (text.size() > kQuotedLimit) {
            text = text.substr(0, kQuotedLimit) + "...";
        }
        return "a string " + text;
    }
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    default:
        return "an unexpected value";
    }
}

// The wording follows aboveMin, since the lower bound itself is refused in that case: {0, 60,
// true} gives "above 0 and at most 60", {0, 60, false} gives "from 0 to 60".
std::string Expected(const DataRange<int>& range, int value) {
    if (range.aboveMin) {
        return fmt::format("expected an integer above {} and at most {}, found {}", range.min, range.max,
                           value);
    }
    return fmt::format("expected an integer from {} to {}, found {}", range.min, range.max, value);
}

std::string Expected(const DataRange<float>& range, float value) {
    if (range.aboveMin) {
        return fmt::format("expected a number above {} and at most {}, found {}", range.min, range.max,
                           value);
    }
    return fmt::format("expected a number from {} to {}, found {}", range.min, range.max, value);
}

} // namespace

// Const once a reader holds it, because readers keep raw pointers into data; changing the tree
// could move the values they stand on.
struct DataReader::Document {
    nlohmann::json data;
    std::string file;
};

// The address of the root value is known only once the shared Document exists, so the delegated
// constructor gets a null value and the body then points it at the root. The empty path marks the
// top level.
DataReader::DataReader(nlohmann::json document, std::string file)
    : DataReader(std::make_shared<const Document>(Document{std::move(document), std::move(file)}), nullptr,
                 "") {
    _value = &_document->data;
}

DataReader::DataReader(std::shared_ptr<const Document> document, const nlohmann::json* value,
                       std::string path)
    : _document(std::move(document)), _value(value), _path(std::move(path)) {}

const std::string& DataReader::File() const {
    return _document->file;
}

const nlohmann::json& DataReader::Json() const {
    return *_value;
}

// An empty field means this value itself and gives its own path. At the top there is no leading
// dot: "rows" stays "rows", while "maxLevel" under "rows[2]" becomes "rows[2].maxLevel".
std::string DataReader::PathOf(std::string_view field) const {
    if (field.empty() || _path.empty()) {
        return _path + std::string(field);
    }
    return fmt::format("{}.{}", _path, field);
}

// Returns the error instead of throwing it, so callers write the throw themselves and the end of
// that branch is plain to see.
DataError DataReader::Error(std::string_view field, std::string_view problem) const {
    std::string path = PathOf(field);
    if (path.empty()) {
        return DataError(fmt::format("{}: top level: {}", File(), problem));
    }
    return DataError(fmt::format("{}: field '{}': {}", File(), path, problem));
}

// Hands back the value it checked, so a type check and the conversion after it fit in one
// expression. The found value is described only on failure.
const nlohmann::json& DataReader::Expect(bool matches, const char* expected) const {
    if (!matches) {
        throw Error("", fmt::format("expected {}, found {}", expected, Describe(*_value)));
    }
    return *_value;
}

const nlohmann::json& DataReader::ExpectObject() const {
    return Expect(_value->is_object(), "an object");
}

DataReader DataReader::At(const nlohmann::json& value, std::string path) const {
    return DataReader(_document, &value, std::move(path));
}

// The expected text only words the message for a missing field. The type is not checked here; that
// is left to the read that follows.
DataReader DataReader::Child(std::string_view field, const char* expected) const {
    const nlohmann::json& object = ExpectObject();
    auto found = object.find(field);
    if (found == object.end()) {
        throw Error(field, fmt::format("missing, expected {}", expected));
    }
    return At(*found, PathOf(field));
}

// A field holding null counts as present, so a read with a fallback throws on it instead of giving
// the fallback.
bool DataReader::Has(std::string_view field) const {
    return ExpectObject().contains(field);
}

// Accepts signed and unsigned storage but not floats, so 3.0 is refused even though it is whole.
int DataReader::AsInt() const {
    const nlohmann::json& value = Expect(_value->is_number_integer(), "an integer");
    // Each storage kind is compared in its own 64-bit type. Read as signed, 18446744073709551615
    // would turn into -1 and pass.
    if (value.is_number_unsigned()
            ? value.get<std::uint64_t>() > INT_MAX
            : value.get<std::int64_t>() < INT_MIN || value.get<std::int64_t>() > INT_MAX) {
        // With false this call throws, so the conversion below runs only on values that fit.
        Expect(false, "an integer from -2147483648 to 2147483647");
    }
    return value.get<int>();
}

// Whole numbers are accepted too. The value is read as a double so that one like 1e39 is caught
// before the cast, which has no defined result outside float range.
float DataReader::AsFloat() const {
    double number = Expect(_value->is_number(), "a number").get<double>();
    if (std::fabs(number) > FLT_MAX) {
        Expect(false, "a number within float range");
    }
    return static_cast<float>(number);
}

int DataReader::AsInt(DataRange<int> range) const {
    const int value = AsInt();
    if (!range.Contains(value)) {
        throw Error("", Expected(range, value));
    }
    return value;
}

// The range is tested on the narrowed float, the precision of its bounds: 0.1 in a file passes a
// min of 0.1f, though the double 0.1 lies just below it.
float DataReader::AsFloat(DataRange<float> range) const {
    const float value = AsFloat();
    if (!range.Contains(value)) {
        throw Error("", Expected(range, value));
    }
    return value;
}

// Going through Elements gives each number its own path, so a bad y is reported as "position[1]"
// and not just as "position".
glm::vec3 DataReader::AsVec3(DataRange<float> each) const {
    const std::vector<DataReader> numbers = Elements();
    if (numbers.size() != 3) {
        throw Error("", fmt::format("expected 3 numbers (x, y, z), found {}", numbers.size()));
    }
    return {numbers[0].AsFloat(each), numbers[1].AsFloat(each), numbers[2].AsFloat(each)};
}

bool DataReader::AsBool() const {
    return Expect(_value->is_boolean(), "a boolean").get<bool>();
}

std::string DataReader::AsString() const {
    return Expect(_value->is_string(), "a string").get<std::string>();
}

// The new readers point into the shared array and carry their index: "rows[2]", or "[2]" when the
// document itself is an array.
std::vector<DataReader> DataReader::Elements() const {
    const nlohmann::json& array = Expect(_value->is_array(), "an array");
    std::vector<DataReader> elements;
    elements.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        elements.push_back(At(array[i], fmt::format("{}[{}]", _path, i)));
    }
    return elements;
}

// The order by name comes from nlohmann's default object type, a std::map, and not from the order
// in the file.
std::vector<std::pair<std::string, DataReader>> DataReader::Members() const {
    std::vector<std::pair<std::string, DataReader>> members;
    for (const auto& [key, value] : ExpectObject().items()) {
        members.emplace_back(key, At(value, PathOf(key)));
    }
    return members;
}

int DataReader::Int(std::string_view field) const {
    return Child(field, "an integer").AsInt();
}
int DataReader::Int(std::string_view field, int fallback) const {
    return Has(field) ? Int(field) : fallback;
}

float DataReader::Float(std::string_view field) const {
    return Child(field, "a number").AsFloat();
}
float DataReader::Float(std::string_view field, float fallback) const {
    return Has(field) ? Float(field) : fallback;
}

int DataReader::Int(std::string_view field, DataRange<int> range) const {
    return Child(field, "an integer").AsInt(range);
}
// The fallback is returned as given; only a value from the document is held to the range.
int DataReader::Int(std::string_view field, int fallback, DataRange<int> range) const {
    return Has(field) ? Int(field, range) : fallback;
}

float DataReader::Float(std::string_view field, DataRange<float> range) const {
    return Child(field, "a number").AsFloat(range);
}
float DataReader::Float(std::string_view field, float fallback, DataRange<float> range) const {
    return Has(field) ? Float(field, range) : fallback;
}

glm::vec3 DataReader::Vec3(std::string_view field, DataRange<float> each) const {
    return Child(field, "an array").AsVec3(each);
}

// Matches the whole text with case; when names holds duplicates, the first index wins.
std::size_t DataReader::OneOf(std::string_view field, std::span<const std::string_view> names) const {
    const std::string text = String(field);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            return i;
        }
    }
    throw Error(field, fmt::format("expected one of {}, found \"{}\"", fmt::join(names, ", "), text));
}

bool DataReader::Bool(std::string_view field) const {
    return Child(field, "a boolean").AsBool();
}
bool DataReader::Bool(std::string_view field, bool fallback) const {
    return Has(field) ? Bool(field) : fallback;
}

std::string DataReader::String(std::string_view field) const {
    return Child(field, "a string").AsString();
}
std::string DataReader::String(std::string_view field, std::string_view fallback) const {
    return Has(field) ? String(field) : std::string(fallback);
}

// The type is checked at once, so a wrong one is reported here and not at the first read from the
// child.
DataReader DataReader::Object(std::string_view field) const {
    DataReader child = Child(field, "an object");
    child.ExpectObject();
    return child;
}

std::vector<DataReader> DataReader::Array(std::string_view field) const {
    return Child(field, "an array").Elements();
}

// The size is checked before any entry reader is built, so an oversized list is refused without a
// reader and path string for each entry.
std::vector<DataReader> DataReader::Array(std::string_view field, std::size_t most) const {
    const DataReader array = Child(field, "an array");
    const std::size_t size = array.Expect(array._value->is_array(), "an array").size();
    if (size > most) {
        throw Error(field, fmt::format("expected at most {} entries, found {}", most, size));
    }
    return array.Elements();
}

} // namespace engine
