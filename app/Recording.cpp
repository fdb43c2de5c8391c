/*
 * Turns a Recording into a JSON file and back. Reading parses the whole file, checks the format
 * number first, then takes the fields one by one through a small checking wrapper, and the first
 * thing out of place throws a RecordingError naming the file and field. Writing builds the text by
 * hand in a fixed layout and swaps it in for the old file at the end. The two sides share field
 * names and the positions inside the small arrays, so a change to one needs the same change in the
 * other.
 */
#include "app/Recording.h"

#include "app/Digest.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {
namespace {

using nlohmann::json;

// Reads fields of one JSON object, naming the file and the field in every complaint.
class Fields {
public:
    // Keeps a reference to the object, so the parsed document has to outlive this wrapper.
    Fields(const json& object, std::string where) : _object(object), _where(std::move(where)) {}

    // Returns the field after checking its type. A wanted number_float accepts every kind of
    // number, so 1 will do for 1.0. A wanted number_integer accepts unsigned values too, because
    // the parser stores 5 as unsigned and only negative whole numbers as signed; 5.0 is refused.
    const json& Get(const char* name, json::value_t type) const {
        const auto it = _object.find(name);
        if (it == _object.end()) {
            Fail(name, "is missing");
        }
        const bool numberWanted = type == json::value_t::number_float;
        const bool fits = it->type() == type || (numberWanted && it->is_number()) ||
                          (type == json::value_t::number_integer && it->is_number_integer());
        if (!fits) {
            Fail(name, std::string("must be ") + TypeName(type) + ", not " + it->type_name());
        }
        return *it;
    }
    std::string Text(const char* name) const { return Get(name, json::value_t::string).get<std::string>(); }
    bool Flag(const char* name) const { return Get(name, json::value_t::boolean).get<bool>(); }
    // Values stored as unsigned are compared with max as unsigned first. Read as a long long,
    // 18446744073709551615 would become -1 and could slip into a range that allows negatives. This
    // needs a max of zero or more, since a negative one would turn into a huge limit.
    long long Whole(const char* name, long long min, long long max) const {
        const json& value = Get(name, json::value_t::number_integer);
        const bool inRange = value.is_number_unsigned()
                                 ? value.get<unsigned long long>() <= static_cast<unsigned long long>(max) &&
                                       value.get<long long>() >= min
                                 : value.get<long long>() >= min && value.get<long long>() <= max;
        if (!inRange) {
            Fail(name, "must be from " + std::to_string(min) + " to " + std::to_string(max));
        }
        return value.get<long long>();
    }
    float Number(const char* name) const { return Get(name, json::value_t::number_float).get<float>(); }
    std::uint64_t Hash(const char* name) const {
        std::uint64_t value = 0;
        if (!Digest::Parse(Text(name), value)) {
            Fail(name, "must be 16 lower-case hex digits");
        }
        return value;
    }
    const json& Array(const char* name) const { return Get(name, json::value_t::array); }

    // Being noreturn matters to the callers, which go on to use the value without another check. A
    // message reads like: recording run.json: 'levels' must be a whole number, not string.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw RecordingError(_where + ": '" + field + "' " + what);
    }

private:
    static const char* TypeName(json::value_t type) {
        switch (type) {
        case json::value_t::string: return "text";
        case json::value_t::boolean: return "true or false";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer: return "a whole number";
        default: return "a number";
        }
    }

    const json& _object;
    std::string _where;
};

const char* EventName(engine::PointerEventType type) {
    switch (type) {
    case engine::PointerEventType::Down: return "down";
    case engine::PointerEventType::Up: return "up";
    case engine::PointerEventType::Move: return "move";
    }
    // Reached only by a value outside the enumerators; it keeps the written name one that
    // ReadRecording accepts.
    return "move";
}

// Each item of an array of small arrays is checked for its shape: [frame, ...].
const json& Item(const Fields& fields, const char* name, const json& item, std::size_t index, std::size_t size) {
    // The order of the tests matters: the size is known to be right before item[0] is touched, as
    // indexing a const array past its end is undefined. A negative frame is parsed as signed and
    // so fails the unsigned test.
    if (!item.is_array() || item.size() != size || !item[0].is_number_unsigned()) {
        fields.Fail(std::string(name) + "[" + std::to_string(index) + "]",
                    "must be a list of " + std::to_string(size) + " starting with a frame number");
    }
    return item;
}

// Lays a list out with one item to a line, so long recordings can be read and compared line by
// line. The last item gets no comma, which JSON would refuse, and the closing bracket is indented
// to match the fields of the outer object.
template <typename T, typename F> std::string Lines(const std::vector<T>& items, F toJson) {
    if (items.empty()) {
        return "[]";
    }
    std::string out = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += "    " + toJson(items[i]).dump() + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return out + "  ]";
}

} // namespace

// Gives back a recording only when every field has passed its check; there is no partial result.
Recording ReadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw RecordingError("cannot open the recording " + file.string());
    }
    json root;
    try {
        root = json::parse(in);
    } catch (const json::exception& e) {
        throw RecordingError("the recording " + file.string() + " is not JSON: " + e.what());
    }
    const std::string where = "recording " + file.string();
    if (!root.is_object()) {
        throw RecordingError(where + ": expected a JSON object");
    }
    const Fields top(root, where);
    // Checked before the other fields, so a file of another format is reported as such and not as
    // one with some field missing or wrong. Whole has already proved that the field exists, so
    // root["format"] below only reads it and inserts nothing.
    if (top.Whole("format", 0, std::numeric_limits<int>::max()) != Recording::kFormat) {
        top.Fail("format", "is " + root["format"].dump() + "; this build reads format " +
                               std::to_string(Recording::kFormat));
    }
    Recording r;
    r.version = top.Text("version");
    r.build = top.Text("build");
    r.dataHash = top.Hash("data_hash");
    r.dataFiles = static_cast<int>(top.Whole("data_files", 0, 1 << 20));
    {
        const std::string seed = top.Text("seed");
        std::size_t used = 0;
        try {
            // The whole text must be used up: "12x" stops after 2 of 3 characters and is refused.
            // The minus sign is tested separately because stoull accepts "-1" and wraps it to
            // 18446744073709551615. Empty text throws, which leaves used at 0, so seed[0] is not
            // looked at.
            r.seed = std::stoull(seed, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != seed.size() || seed[0] == '-') {
            top.Fail("seed", "must be a whole number from 0 to 18446744073709551615, as text");
        }
    }
    r.frameDelta = top.Number("frame_delta");
    r.fixedStep = top.Number("fixed_step");
    // Tested after narrowing to float, so 1e-60, which becomes 0 as a float, is refused too.
    // Written as a negated condition so that NaN, for which every comparison is false, would also
    // fail.
    if (!(r.frameDelta > 0.f && r.frameDelta <= 1.f)) {
        top.Fail("frame_delta", "must be above 0 and at most 1 second");
    }
    if (!(r.fixedStep > 0.f && r.fixedStep <= 1.f)) {
        top.Fail("fixed_step", "must be above 0 and at most 1 second");
    }
    r.screenWidth = static_cast<int>(top.Whole("screen_width", 1, 16384));
    r.screenHeight = static_cast<int>(top.Whole("screen_height", 1, 16384));
    r.headless = top.Flag("headless");
    r.autoplay = top.Flag("autoplay");
    r.levels = static_cast<int>(top.Whole("levels", 0, std::numeric_limits<int>::max()));
    for (const json& tap : top.Array("taps")) {
        if (!tap.is_string()) {
            top.Fail("taps", "must be a list of texts X,Y@FRAME");
        }
        r.taps.push_back(tap.get<std::string>());
    }
    r.ads = top.Text("ads");
    r.templateScene = top.Flag("template");
    r.hashEvery = static_cast<int>(top.Whole("hash_every", 1, std::numeric_limits<int>::max()));
    r.frames = static_cast<std::uint64_t>(top.Whole("frames", 0, std::numeric_limits<long long>::max()));

    r.storeHash = top.Hash("store_hash");
    const json& store = top.Array("store");
    for (std::size_t i = 0; i < store.size(); ++i) {
        const std::string name = "store[" + std::to_string(i) + "]";
        if (!store[i].is_object()) {
            top.Fail(name, "must be an object {key, type, value}");
        }
        // The longer location makes complaints point at the entry, as in: recording run.json:
        // store[2]: 'key' is missing.
        const Fields entry(store[i], where + ": " + name);
        StoredValue value;
        value.key = entry.Text("key");
        const std::string type = entry.Text("type");
        if (type == "int") {
            value.kind = StoredValue::Kind::Int;
            // The limits are those of int, so the cast cannot change the value.
            value.intValue = static_cast<int>(
                entry.Whole("value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        } else if (type == "float") {
            value.kind = StoredValue::Kind::Float;
            value.floatValue = entry.Number("value");
        } else if (type == "text") {
            value.kind = StoredValue::Kind::Text;
            value.text = entry.Text("value");
        } else {
            entry.Fail("type", "must be int, float or text, not '" + type + "'");
        }
        r.store.push_back(std::move(value));
    }
    // Computed afresh from the values as parsed, in the same way the recorder hashed the store it
    // read. It therefore relies on every value, floats included, surviving the trip through text
    // unchanged.
    if (HashStoredValues(r.store) != r.storeHash) {
        top.Fail("store", "does not match its store_hash: the starting store was edited or cut short");
    }

    const json& inputs = top.Array("inputs");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const json& item = Item(top, "inputs", inputs[i], i, 5);
        RecordedInput input;
        input.frame = item[0].get<std::uint64_t>();
        // A second item that is not text becomes an empty name and falls through to the refusal
        // below, instead of making get throw the JSON library's own exception.
        const std::string type = item[1].is_string() ? item[1].get<std::string>() : "";
        if (type == "down") {
            input.event.type = engine::PointerEventType::Down;
        } else if (type == "up") {
            input.event.type = engine::PointerEventType::Up;
        } else if (type == "move") {
            input.event.type = engine::PointerEventType::Move;
        } else {
            top.Fail("inputs[" + std::to_string(i) + "]", "must name down, up or move second");
        }
        // Types are checked before the conversions for the same reason: an exception from get
        // would not be a RecordingError. Coordinates may be whole or fractional numbers, while the
        // pointer must be whole.
        if (!item[2].is_number_integer() || !item[3].is_number() || !item[4].is_number()) {
            top.Fail("inputs[" + std::to_string(i) + "]", "must be [frame, type, pointer, x, y]");
        }
        input.event.pointerId = item[2].get<int>();
        input.event.position = {item[3].get<float>(), item[4].get<float>()};
        r.inputs.push_back(input);
    }
    const json& resizes = top.Array("resizes");
    for (std::size_t i = 0; i < resizes.size(); ++i) {
        const json& item = Item(top, "resizes", resizes[i], i, 3);
        // The type tests come first, so the conversions to int run only on whole numbers. A width
        // or height of zero or less is refused, in line with the starting size, which must be at
        // least 1.
        if (!item[1].is_number_integer() || !item[2].is_number_integer() || item[1].get<int>() <= 0 ||
            item[2].get<int>() <= 0) {
            top.Fail("resizes[" + std::to_string(i) + "]", "must be [frame, width, height]");
        }
        r.resizes.push_back({item[0].get<std::uint64_t>(), item[1].get<int>(), item[2].get<int>()});
    }
    const json& hashes = top.Array("hashes");
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        const json& item = Item(top, "hashes", hashes[i], i, 2);
        RecordedHash hash{item[0].get<std::uint64_t>(), 0};
        // The condition also does the work: Parse fills in hash.hash, which starts at 0, when the
        // digits are good.
        if (!item[1].is_string() || !Digest::Parse(item[1].get<std::string>(), hash.hash)) {
            top.Fail("hashes[" + std::to_string(i) + "]", "must be [frame, 16 hex digits]");
        }
        r.hashes.push_back(hash);
    }
    const json& lines = top.Array("levels_complete");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const json& item = Item(top, "levels_complete", lines[i], i, 2);
        if (!item[1].is_string()) {
            top.Fail("levels_complete[" + std::to_string(i) + "]", "must be [frame, text]");
        }
        r.lines.push_back({item[0].get<std::uint64_t>(), item[1].get<std::string>()});
    }
    return r;
}

// Composes the outer object by hand because a json object would sort its keys by name, and dumping
// the whole would not give one list item per line. Names and values still go through dump, which
// does the quoting and escaping.
void WriteRecording(const std::filesystem::path& file, const Recording& r) {
    std::ostringstream out;
    const auto field = [&out](const char* name, const json& value, bool last = false) {
        out << "  " << json(name).dump() << ": " << value.dump() << (last ? "\n" : ",\n");
    };
    // For text that is already JSON, such as the result of Lines; passed to field, it would be
    // quoted as one long string. In both helpers last leaves out the comma, so it belongs to the
    // final field alone.
    const auto raw = [&out](const char* name, const std::string& value, bool last = false) {
        out << "  " << json(name).dump() << ": " << value << (last ? "\n" : ",\n");
    };
    out << "{\n";
    field("format", Recording::kFormat);
    field("version", r.version);
    field("build", r.build);
    field("data_hash", Digest::Hex(r.dataHash));
    field("data_files", r.dataFiles);
    // Written as text because many JSON tools hold numbers as doubles, which are exact only up to
    // 2^53: 9007199254740993 would come back as 9007199254740992.
    field("seed", std::to_string(r.seed));
    // The float is widened to double without loss and dumped with enough digits to restore it. The
    // usual 1/40 is written as 0.02500000037252903 and reads back as the same float, where a
    // rounded decimal might not.
    field("frame_delta", r.frameDelta);
    field("fixed_step", r.fixedStep);
    field("screen_width", r.screenWidth);
    field("screen_height", r.screenHeight);
    field("headless", r.headless);
    field("autoplay", r.autoplay);
    field("levels", r.levels);
    field("taps", r.taps);
    field("ads", r.ads);
    field("template", r.templateScene);
    field("hash_every", r.hashEvery);
    field("frames", r.frames);
    raw("levels_complete", Lines(r.lines, [](const RecordedLine& l) { return json::array({l.frame, l.text}); }));
    field("store_hash", Digest::Hex(r.storeHash));
    raw("store", Lines(r.store, [](const StoredValue& v) {
            json entry{{"key", v.key}};
            // The type is stored next to the value because JSON alone would not tell an int from a
            // float that happens to be whole. These three names are the ones ReadRecording
            // accepts.
            switch (v.kind) {
            case StoredValue::Kind::Int: entry["type"] = "int"; entry["value"] = v.intValue; break;
            case StoredValue::Kind::Float: entry["type"] = "float"; entry["value"] = v.floatValue; break;
            case StoredValue::Kind::Text: entry["type"] = "text"; entry["value"] = v.text; break;
            }
            return entry;
        }));
    raw("inputs", Lines(r.inputs, [](const RecordedInput& i) {
            // ReadRecording takes these by position: frame, type, pointer, x, y.
            return json::array({i.frame, EventName(i.event.type), i.event.pointerId, i.event.position.x,
                                i.event.position.y});
        }));
    raw("resizes", Lines(r.resizes, [](const RecordedResize& s) { return json::array({s.frame, s.width, s.height}); }));
    raw("hashes", Lines(r.hashes, [](const RecordedHash& h) { return json::array({h.frame, Digest::Hex(h.hash)}); }),
        true);
    out << "}\n";

    // Written beside and renamed over, so a run stopped while writing leaves the old file whole.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // Truncating discards whatever an interrupted earlier write left under this name.
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream << out.str();
        // Closing flushes the last buffered bytes, so it has to come before the test; that one
        // test then covers opening, writing and flushing. Renaming also needs the file complete
        // and closed.
        stream.close();
        if (!stream) {
            throw RecordingError("cannot write the recording " + partial.string());
        }
    }
    std::error_code error;
    // The partial file lies in the same folder as the target, so this is a rename within one
    // directory and not a copy. The overload with an error code lets a failure be reported as a
    // RecordingError like the others.
    std::filesystem::rename(partial, file, error);
    if (error) {
        throw RecordingError("cannot write the recording " + file.string() + ": " + error.message());
    }
}

} // namespace app
