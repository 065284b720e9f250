/*
 * Turns the JSON text of a scene file into a SceneDocument: a tree of entries and a timeline.
 * SceneDocument::parse() parses the text in place, checks the top-level keys, then has
 * parseEntry() walk the nodes and parseTimeline() read animations, tracks and events. The entries'
 * strings are views into the document's Source, which holds the text, the JSON and an arena for
 * joined texts, so they are valid only while it lives; the timeline copies its strings. A helper
 * that meets a bad value throws ParseFailure, which parse() catches to empty the document and
 * return false.
 */
#include "scenefile/SceneDocument.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

namespace pf {

namespace {

using JValue = rapidjson::Value;

// Thrown inside the parser only; parse() turns it into the error text.
struct ParseFailure {
    // Place and reason, such as: root/menu: missing field "class". parse() puts the file name in
    // front.
    std::string message;
};

// Never returns, so code after a failed check may rely on the check having held, with no else
// branch.
[[noreturn]] void fail(std::string_view where, const std::string& what) {
    throw ParseFailure{std::string(where) + ": " + what};
}

// For messages only: quotes inside the text are not escaped.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

bool isNumber(const JValue& v) {
    return v.IsNumber();
}

// An integer passes as well, so 3 comes back as 3.0.
float number(const JValue& v, std::string_view where, const char* field) {
    if (!v.IsNumber()) fail(where, std::string("field \"") + field + "\" must be a number");
    double d = v.GetDouble();
    if (!std::isfinite(d)) fail(where, std::string("field \"") + field + "\" must be finite");
    return static_cast<float>(d);
}

// Goes by how the number was parsed: 5.0 is refused because it is held as a double, and so is a
// value outside the 32-bit range.
int integer(const JValue& v, std::string_view where, const char* field) {
    if (!v.IsInt()) fail(where, std::string("field \"") + field + "\" must be an integer");
    return v.GetInt();
}

// The array and its length are tested before the elements are read, as indexing relies on both.
// The kinds are tested here too, so that a wrong one is reported as a bad [x, y]; number() then
// adds the finite check.
Point pair(const JValue& v, std::string_view where, const char* field) {
    if (!v.IsArray() || v.Size() != 2 || !isNumber(v[0]) || !isNumber(v[1]))
        fail(where, std::string("field \"") + field + "\" must be [x, y]");
    return Point(number(v[0], where, field), number(v[1], where, field));
}

// Takes exactly three values, with no alpha; an entry's opacity is a field of its own. The range
// is checked before the cast, which would turn 256 into 0.
Rgb colour(const JValue& v, std::string_view where, const char* field) {
    if (!v.IsArray() || v.Size() != 3)
        fail(where, std::string("field \"") + field + "\" must be [r, g, b] with 0..255");
    uint8_t c[3];
    for (unsigned i = 0; i < 3; ++i) {
        if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255)
            fail(where, std::string("field \"") + field + "\" must be [r, g, b] with 0..255");
        c[i] = static_cast<uint8_t>(v[i].GetInt());
    }
    return Rgb(c[0], c[1], c[2]);
}

// Copies the string into out, for data that has to own its text. The timeline uses it because it
// is held by a shared_ptr and can outlive the document's Source.
const std::string& text(const JValue& v, std::string_view where, const char* field, std::string& out) {
    if (!v.IsString()) fail(where, std::string("field \"") + field + "\" must be a string");
    out.assign(v.GetString(), v.GetStringLength());
    return out;
}

// The string where it lies in the parsed text.
std::string_view view(const JValue& v, std::string_view where, const char* field) {
    // Valid only as long as the document's Source; use text() for a string that must last longer.
    if (!v.IsString()) fail(where, std::string("field \"") + field + "\" must be a string");
    return std::string_view(v.GetString(), v.GetStringLength());
}

// Makes a deep copy that no longer depends on the JSON, calling itself for lists and objects.
// Numbers take the narrowest kind that fits: 7 becomes an int, 3000000000 an int64_t, and 0.5 or
// an integer too large for int64_t a double.
Value toValue(const JValue& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType:
            return Value();
        case rapidjson::kFalseType:
            return Value(false);
        case rapidjson::kTrueType:
            return Value(true);
        case rapidjson::kStringType:
            return Value(std::string(v.GetString(), v.GetStringLength()));
        case rapidjson::kNumberType:
            if (v.IsInt()) return Value(v.GetInt());
            if (v.IsInt64()) return Value(static_cast<int64_t>(v.GetInt64()));
            return Value(v.GetDouble());
        case rapidjson::kArrayType: {
            ValueList list;
            list.reserve(v.Size());
            for (const auto& e : v.GetArray()) list.push_back(toValue(e));
            return Value(std::move(list));
        }
        case rapidjson::kObjectType: {
            ValueDict dict;
            for (const auto& m : v.GetObject())
                dict.emplace(std::string(m.name.GetString(), m.name.GetStringLength()), toValue(m.value));
            return Value(std::move(dict));
        }
    }
    return Value();
}

// Checks the kind first, because asDict() below is right only for a value made from an object.
ValueDict toDict(const JValue& v, std::string_view where, const char* field) {
    if (!v.IsObject()) fail(where, std::string("field \"") + field + "\" must be an object");
    Value value = toValue(v);
    return std::move(value.asDict());  // moved out, not copied
}

}  // namespace

// Texts made while parsing (entry paths, reader keys), kept in large chunks: one allocation
// per few hundred entries instead of one per text, and nothing ever moves.
class TextArena {
public:
    // Copies the parts one after another and returns a view of the result, valid as long as the
    // arena. The text has no closing zero, so it must be used with its length.
    std::string_view join(std::string_view a, std::string_view b, std::string_view c = {}) {
        const size_t n = a.size() + b.size() + c.size();
        // A text is never split over two chunks. With 8190 of 8192 bytes used, a text of 10 bytes
        // starts a new chunk and the last 2 bytes stay unused; a text above 8192 bytes gets a
        // chunk of exactly its own size.
        if (used_ + n > capacity_) {
            capacity_ = std::max<size_t>(n, 8192);
            chunks_.push_back(std::make_unique<char[]>(capacity_));
            used_ = 0;
        }
        char* out = chunks_.back().get() + used_;
        char* at = out;
        for (const std::string_view part : {a, b, c}) {
            if (part.empty()) continue;  // an empty view may have no bytes to point at
            std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
        used_ += n;
        return std::string_view(out, n);
    }

private:
    // Growth of this vector moves the pointers but not the blocks they own, so views handed out
    // earlier stay valid.
    std::vector<std::unique_ptr<char[]>> chunks_;
    // Counts bytes in the last chunk only, as capacity_ does. Both start at 0, so the first text
    // that is not empty makes the first chunk.
    size_t used_ = 0;
    size_t capacity_ = 0;
};

// Lives on the heap behind the document's pointer, so moving a SceneDocument leaves it where it
// is. That matters because entries hold views into text and pointers into json, and a short
// std::string would carry its characters along when moved.
struct SceneDocument::Source {
    std::string text;  // parsed in place: the JSON's strings lie in it
    rapidjson::Document json;
    TextArena made;
};

namespace {

using Source = SceneDocument::Source;

// Where an entry sits: "root", then "/<name>" or "/#<index>" per level.
std::string_view childPath(std::string_view parent, const JValue& child, size_t index, Source& src) {
    // Under "root" a child named "ok" gets "root/ok", and a third child without a name gets
    // "root/#2". A child that is not an object gets the index form too, so parseEntry() can report
    // its place. Siblings with the same name share a path, so a path is for messages and not a
    // unique key.
    if (child.IsObject()) {
        auto it = child.FindMember("name");
        if (it != child.MemberEnd() && it->value.IsString() && it->value.GetStringLength() > 0)
            return src.made.join(parent, "/", std::string_view(it->value.GetString(), it->value.GetStringLength()));
    }
    // The temporary string from to_string() lasts until join() has copied it.
    return src.made.join(parent, "/#", std::to_string(index));
}

// The keys an entry may have. A new key needs a constant here, a test in entryField() under its
// length, and a case in parseEntry().
enum class Field {
    Unknown,
    Class,
    CustomClass,
    Name,
    Tag,
    ActionTag,
    Z,
    Pos,
    Anchor,
    Scale,
    Rotation,
    Skew,
    Visible,
    Size,
    Opacity,
    Color,
    Layout,
    CustomProperty,
    Callback,
    Props,
    File,
    Children
};

// A key against a field name of known length, byte by byte: a dozen keys per entry over a
// large file made the calls of a general comparison show.
template <size_t N>
bool is(std::string_view key, const char (&name)[N]) {
    // N counts the literal's closing zero: "tag" has N = 4 and matches keys of 3 bytes.
    if (key.size() != N - 1) return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (key[i] != name[i]) return false;
    return true;
}

// Decided on the key's length and first byte: a large screen file has a dozen keys per
// entry, and hashing each of them cost more than the rest of reading the entry.
Field entryField(std::string_view key) {
    if (key.empty()) return Field::Unknown;
    // The length and first byte only narrow the choice; is() still compares the whole key. For
    // example "scale" is tested against one name, and "skale" reaches the same test and comes out
    // Unknown. A key put under the wrong length would never match.
    switch (key.size()) {
        case 1:
            if (is(key, "z")) return Field::Z;
            break;
        case 3:
            if (key[0] == 't') return is(key, "tag") ? Field::Tag : Field::Unknown;
            if (is(key, "pos")) return Field::Pos;
            break;
        case 4:
            switch (key[0]) {
                case 'n':
                    return is(key, "name") ? Field::Name : Field::Unknown;
                case 's':
                    // "skew" and "size" share both length and first byte, so each has to be
                    // compared.
                    return is(key, "skew") ? Field::Skew : is(key, "size") ? Field::Size : Field::Unknown;
                case 'f':
                    return is(key, "file") ? Field::File : Field::Unknown;
                default:
                    break;
            }
            break;
        case 5:
            switch (key[0]) {
                case 'c':
                    return is(key, "class") ? Field::Class : is(key, "color") ? Field::Color : Field::Unknown;
                case 's':
                    return is(key, "scale") ? Field::Scale : Field::Unknown;
                case 'p':
                    return is(key, "props") ? Field::Props : Field::Unknown;
                default:
                    break;
            }
            break;
        case 6:
            if (key[0] == 'a') return is(key, "anchor") ? Field::Anchor : Field::Unknown;
            if (is(key, "layout")) return Field::Layout;
            break;
        case 7:
            if (key[0] == 'v') return is(key, "visible") ? Field::Visible : Field::Unknown;
            if (is(key, "opacity")) return Field::Opacity;
            break;
        case 8:
            switch (key[0]) {
                case 'r':
                    return is(key, "rotation") ? Field::Rotation : Field::Unknown;
                case 'c':
                    return is(key, "callback")   ? Field::Callback
                           : is(key, "children") ? Field::Children
                                                 : Field::Unknown;
                default:
                    break;
            }
            break;
        case 9:
            if (is(key, "actionTag")) return Field::ActionTag;
            break;
        case 11:
            if (is(key, "customClass")) return Field::CustomClass;
            break;
        case 14:
            if (is(key, "customProperty")) return Field::CustomProperty;
            break;
        default:
            break;
    }
    return Field::Unknown;
}

// Fills e from one JSON object and calls itself for the children. The path is stored as a view, so
// its bytes must outlive the entry: it is either the literal "root" or a text from the arena. A
// half-filled entry after a failure does no harm, because parse() drops the whole document.
void parseEntry(const JValue& v, std::string_view path, SceneEntry& e, int depth, Source& src) {
    e.path = path;
    const std::string_view where = path;
    // The root has depth 0, so depth 64 still passes and 65 fails. This bounds the recursion over
    // the children.
    if (depth > 64) fail(where, "entries nest deeper than 64 levels");
    if (!v.IsObject()) fail(where, "an entry must be an object");
    // Looked up ahead of the loop, so a missing class is reported first, wherever the key stands
    // in the object.
    auto cls = v.FindMember("class");
    if (cls == v.MemberEnd()) fail(where, "missing field \"class\"");
    e.cls = view(cls->value, where, "class");
    if (e.cls.empty()) fail(where, "field \"class\" is empty");

    for (const auto& m : v.GetObject()) {
        const std::string_view key(m.name.GetString(), m.name.GetStringLength());
        const JValue& f = m.value;
        switch (entryField(key)) {
            case Field::Class:
                // Read before the loop; the case keeps the key from being refused as unknown.
                break;
            case Field::CustomClass:
                e.customClass = view(f, where, "customClass");
                break;
            case Field::Name:
                e.name = view(f, where, "name");
                break;
            case Field::Tag:
                e.tag = integer(f, where, "tag");
                break;
            case Field::ActionTag:
                e.actionTag = integer(f, where, "actionTag");
                break;
            case Field::Z:
                e.z = integer(f, where, "z");
                break;
            case Field::Pos:
                e.pos = pair(f, where, "pos");
                break;
            case Field::Anchor:
                e.anchor = pair(f, where, "anchor");
                break;
            case Field::Scale:
                // One number scales both axes: 2 is stored as (2, 2), and [2, 3] as it stands.
                if (f.IsNumber()) {
                    float sc = number(f, where, "scale");
                    e.scale = Point(sc, sc);
                } else {
                    e.scale = pair(f, where, "scale");
                }
                break;
            case Field::Rotation:
                e.rotation = number(f, where, "rotation");
                break;
            case Field::Skew:
                e.skew = pair(f, where, "skew");
                break;
            case Field::Visible:
                if (!f.IsBool()) fail(where, "field \"visible\" must be true or false");
                e.visible = f.GetBool();
                break;
            case Field::Size: {
                // pair() allows negative numbers, as positions need them, so the sign is checked
                // here. A zero side is accepted.
                Point p = pair(f, where, "size");
                if (p.x < 0 || p.y < 0) fail(where, "field \"size\" must not be negative");
                e.size = Size(p.x, p.y);
                break;
            }
            case Field::Opacity: {
                int o = integer(f, where, "opacity");
                if (o < 0 || o > 255) fail(where, "field \"opacity\" must be 0..255");
                e.opacity = o;
                break;
            }
            case Field::Color:
                e.color = colour(f, where, "color");
                break;
            case Field::Layout:
                // Converted into a dictionary of its own, whereas "props" below stays in the JSON.
                e.layout = toDict(f, where, "layout");
                break;
            case Field::CustomProperty:
                e.customProperty = view(f, where, "customProperty");
                break;
            case Field::Callback: {
                if (!f.IsObject()) fail(where, "field \"callback\" must be {\"type\", \"name\"}");
                auto t = f.FindMember("type");
                auto n = f.FindMember("name");
                // With both names found, a count of 2 leaves no room for a further key.
                if (t == f.MemberEnd() || n == f.MemberEnd() || f.MemberCount() != 2)
                    fail(where, "field \"callback\" must be {\"type\", \"name\"}");
                e.callbackType = view(t->value, where, "callback.type");
                e.callbackName = view(n->value, where, "callback.name");
                if (e.callbackType != "Click" && e.callbackType != "Touch" && e.callbackType != "Event")
                    fail(where, "callback type " + quoted(std::string(e.callbackType)) +
                                    " is not one of \"Click\", \"Touch\", \"Event\"");
                break;
            }
            case Field::Props:
                if (!f.IsObject()) fail(where, "field \"props\" must be an object");
                // Keeps only a pointer to the JSON value, and nothing is converted until a
                // property is asked for. The JSON must therefore stay unchanged for as long as the
                // entry is used.
                e.props = SceneProps(&f);
                break;
            case Field::File:
                e.file = view(f, where, "file");
                break;
            case Field::Children:
                if (!f.IsArray()) fail(where, "field \"children\" must be an array");
                // Sized once before the loop, so the slots do not move while the recursion writes
                // into them.
                e.children.resize(f.Size());
                for (rapidjson::SizeType i = 0; i < f.Size(); ++i)
                    parseEntry(f[i], childPath(path, f[i], i, src), e.children[i], depth + 1, src);
                break;
            case Field::Unknown:
                fail(where, "unknown field " + quoted(std::string(key)));
        }
    }
    // Made after the loop, because "customClass" may stand anywhere in the object. A reader class
    // "Foo" gives the key "FooReader".
    e.readerKey = src.made.join(e.readerClass(), "Reader");
    // These checks also wait for the end of the loop, since the order of JSON keys is free. An
    // empty "file" counts as absent in both branches.
    if (is(e.cls, "File")) {
        if (e.file.empty()) fail(where, "a \"File\" entry needs field \"file\"");
        if (!e.children.empty()) fail(where, "a \"File\" entry takes its children from its file");
    } else if (!e.file.empty()) {
        fail(where, "field \"file\" belongs to \"File\" entries only");
    }
}

// Writes the named ease into k, or returns false with k unchanged for an unknown name. "constant"
// is no curve: it sets hold and leaves the ease as it was.
bool easeByName(const std::string& name, Keyframe& k) {
    static const std::map<std::string, Ease> kEases = {
        {"linear", Ease::Linear},       {"sineIn", Ease::SineIn},        {"sineOut", Ease::SineOut},
        {"sineInOut", Ease::SineInOut}, {"quadIn", Ease::QuadIn},        {"quadOut", Ease::QuadOut},
        {"quadInOut", Ease::QuadInOut}, {"backIn", Ease::BackIn},        {"backOut", Ease::BackOut},
        {"backInOut", Ease::BackInOut}, {"elasticIn", Ease::ElasticIn},  {"elasticOut", Ease::ElasticOut},
        {"bounceOut", Ease::BounceOut}, {"expoIn", Ease::ExponentialIn}, {"expoOut", Ease::ExponentialOut}};
    if (name == "constant") {
        k.hold = true;
        return true;
    }
    auto it = kEases.find(name);
    if (it == kEases.end()) return false;
    k.ease = it->second;
    return true;
}

// The reverse of trackPropName(): the two lists of names have to agree. A new property also needs
// a case in parseKeyValue().
bool propByName(const std::string& name, TrackProp& out) {
    static const std::map<std::string, TrackProp> kProps = {
        {"position", TrackProp::Position}, {"scale", TrackProp::Scale},     {"rotation", TrackProp::Rotation},
        {"skew", TrackProp::Skew},         {"visible", TrackProp::Visible}, {"opacity", TrackProp::Opacity},
        {"color", TrackProp::Color},       {"frame", TrackProp::Frame}};
    auto it = kProps.find(name);
    if (it == kProps.end()) return false;
    out = it->second;
    return true;
}

// Stores a key's value in the part of Keyframe that its property uses: x and y for position, skew
// and scale, x alone for rotation and opacity, x, y and z for a colour, on for visible, text for a
// frame.
void parseKeyValue(const JValue& v, TrackProp prop, std::string_view where, Keyframe& k) {
    switch (prop) {
        case TrackProp::Position:
        case TrackProp::Skew: {
            Point p = pair(v, where, "v");
            k.x = p.x;
            k.y = p.y;
            break;
        }
        case TrackProp::Scale:
            // Takes one number or a pair, like the "scale" field of an entry.
            if (v.IsNumber()) {
                k.x = k.y = number(v, where, "v");
            } else {
                Point p = pair(v, where, "v");
                k.x = p.x;
                k.y = p.y;
            }
            break;
        case TrackProp::Rotation:
            k.x = number(v, where, "v");
            break;
        case TrackProp::Opacity: {
            int o = integer(v, where, "v");
            if (o < 0 || o > 255) fail(where, "an opacity key must be 0..255");
            k.x = static_cast<float>(o);
            break;
        }
        case TrackProp::Color: {
            Rgb c = colour(v, where, "v");
            // The channels stay in 0..255: [255, 128, 0] gives x = 255, y = 128, z = 0.
            k.x = c.r;
            k.y = c.g;
            k.z = c.b;
            break;
        }
        case TrackProp::Visible:
            if (!v.IsBool()) fail(where, "a visible key must be true or false");
            k.on = v.GetBool();
            // There is nothing between true and false, so the key is held. The caller reads "ease"
            // afterwards, and no ease name sets hold back to false.
            k.hold = true;
            break;
        case TrackProp::Frame:
            text(v, where, "v", k.text);
            // A picture name cannot be blended either, so it is held as well.
            k.hold = true;
            break;
    }
}

// Fills t step by step and throws at the first fault; the caller gives t to the document only if
// this returns. The duration comes first because animations, keys and events are all checked
// against it.
void parseTimeline(const JValue& v, const std::string& file, double fps, TimelineData& t) {
    const std::string where = "timeline";
    if (!v.IsObject()) fail(where, "must be an object");
    t.file = file;
    t.fps = fps;
    for (const auto& m : v.GetObject()) {
        const std::string key(m.name.GetString(), m.name.GetStringLength());
        if (key != "duration" && key != "animations" && key != "tracks" && key != "events")
            fail(where, "unknown field " + quoted(key));
    }
    auto d = v.FindMember("duration");
    if (d == v.MemberEnd()) fail(where, "missing field \"duration\"");
    t.duration = integer(d->value, where, "duration");
    if (t.duration < 0) fail(where, "field \"duration\" must not be negative");

    // Both ends count: a duration of 60 allows the frames 0 to 60. It reads t by reference, so it
    // may be used only once the duration is set.
    auto inRange = [&](int f) { return f >= 0 && f <= t.duration; };

    auto anims = v.FindMember("animations");
    if (anims != v.MemberEnd()) {
        if (!anims->value.IsArray()) fail(where, "field \"animations\" must be an array");
        // Names must be unique because TimelineData::animation() finds an animation by name and
        // would never reach a second one.
        std::set<std::string> seen;
        for (rapidjson::SizeType i = 0; i < anims->value.Size(); ++i) {
            const JValue& a = anims->value[i];
            std::string at = where + "/animations#" + std::to_string(i);
            // All three names are present and the count is 3, so an unknown key cannot hide here.
            if (!a.IsObject() || !a.HasMember("name") || !a.HasMember("start") || !a.HasMember("end") ||
                a.MemberCount() != 3)
                fail(at, "an animation must be {\"name\", \"start\", \"end\"}");
            AnimationInfo info;
            text(a["name"], at, "name", info.name);
            info.start = integer(a["start"], at, "start");
            info.end = integer(a["end"], at, "end");
            // start may equal end, which gives an animation of a single frame.
            if (!inRange(info.start) || !inRange(info.end) || info.start > info.end)
                fail(at, "animation " + quoted(info.name) + " must lie within 0.." + std::to_string(t.duration) +
                             " with start <= end");
            if (!seen.insert(info.name).second) fail(at, "animation " + quoted(info.name) + " twice");
            t.animations.push_back(std::move(info));
        }
    }

    auto tracks = v.FindMember("tracks");
    if (tracks != v.MemberEnd()) {
        if (!tracks->value.IsArray()) fail(where, "field \"tracks\" must be an array");
        for (rapidjson::SizeType i = 0; i < tracks->value.Size(); ++i) {
            const JValue& tr = tracks->value[i];
            std::string at = where + "/tracks#" + std::to_string(i);
            if (!tr.IsObject()) fail(at, "a track must be an object");
            Track track;
            std::string propName;
            // Unknown keys are looked for before missing ones, so a misspelt "prop" is reported by
            // the name that was written.
            for (const auto& m : tr.GetObject()) {
                const std::string key(m.name.GetString(), m.name.GetStringLength());
                if (key != "actionTag" && key != "prop" && key != "keys") fail(at, "unknown field " + quoted(key));
            }
            if (!tr.HasMember("actionTag") || !tr.HasMember("prop") || !tr.HasMember("keys"))
                fail(at, "a track needs \"actionTag\", \"prop\" and \"keys\"");
            track.actionTag = integer(tr["actionTag"], at, "actionTag");
            text(tr["prop"], at, "prop", propName);
            if (!propByName(propName, track.prop)) fail(at, "unknown track property " + quoted(propName));
            const JValue& keys = tr["keys"];
            // A track holds at least one key, so code that reads a parsed track can rely on a
            // first and a last one.
            if (!keys.IsArray() || keys.Empty()) fail(at, "field \"keys\" must be a non-empty array");
            for (rapidjson::SizeType j = 0; j < keys.Size(); ++j) {
                const JValue& kv = keys[j];
                std::string kat = at + "/keys#" + std::to_string(j);
                if (!kv.IsObject() || !kv.HasMember("f") || !kv.HasMember("v"))
                    fail(kat, "a key must be {\"f\", \"v\"[, \"ease\"]}");
                Keyframe k;
                for (const auto& m : kv.GetObject()) {
                    const std::string key(m.name.GetString(), m.name.GetStringLength());
                    if (key != "f" && key != "v" && key != "ease") fail(kat, "unknown field " + quoted(key));
                }
                k.frame = integer(kv["f"], kat, "f");
                if (!inRange(k.frame))
                    fail(kat, "frame " + std::to_string(k.frame) + " lies outside 0.." + std::to_string(t.duration));
                // Strictly ascending, so a frame has at most one key in a track: frames 0, 10, 10
                // fail at keys#2. The order is demanded and not made by sorting, unlike that of
                // the events.
                if (!track.keys.empty() && k.frame <= track.keys.back().frame)
                    fail(kat, "keys must be in ascending frame order");
                // The kind of "v" depends on the property, which is why "prop" is read before the
                // keys.
                parseKeyValue(kv["v"], track.prop, kat, k);
                auto e = kv.FindMember("ease");
                // Without "ease" the key keeps the default ease of Keyframe.
                if (e != kv.MemberEnd()) {
                    std::string name;
                    text(e->value, kat, "ease", name);
                    if (!easeByName(name, k)) fail(kat, "unknown ease " + quoted(name));
                }
                track.keys.push_back(std::move(k));
            }
            t.tracks.push_back(std::move(track));
        }
    }

    auto events = v.FindMember("events");
    if (events != v.MemberEnd()) {
        if (!events->value.IsArray()) fail(where, "field \"events\" must be an array");
        for (rapidjson::SizeType i = 0; i < events->value.Size(); ++i) {
            const JValue& ev = events->value[i];
            std::string at = where + "/events#" + std::to_string(i);
            if (!ev.IsObject() || !ev.HasMember("f") || !ev.HasMember("name") || ev.MemberCount() != 2)
                fail(at, "an event must be {\"f\", \"name\"}");
            FrameEvent fe;
            fe.frame = integer(ev["f"], at, "f");
            text(ev["name"], at, "name", fe.name);
            if (!inRange(fe.frame))
                fail(at, "frame " + std::to_string(fe.frame) + " lies outside 0.." + std::to_string(t.duration));
            t.events.push_back(std::move(fe));
        }
        // Events may stand in any order in the file. The sort is stable, so events on one frame
        // keep their file order: a at 20, b at 5, c at 20 become b, a, c.
        std::stable_sort(t.events.begin(), t.events.end(),
                         [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
    }
}

}  // namespace

// Returns a literal, so the pointer stays valid and nobody frees it. The "?" is reached only by a
// value outside the enum.
const char* trackPropName(TrackProp prop) {
    switch (prop) {
        case TrackProp::Position:
            return "position";
        case TrackProp::Scale:
            return "scale";
        case TrackProp::Rotation:
            return "rotation";
        case TrackProp::Skew:
            return "skew";
        case TrackProp::Visible:
            return "visible";
        case TrackProp::Opacity:
            return "opacity";
        case TrackProp::Color:
            return "color";
        case TrackProp::Frame:
            return "frame";
    }
    return "?";
}

// The pointer leads into the animations vector, so it holds only until that vector changes or is
// destroyed. Null means there is no such name.
const AnimationInfo* TimelineData::animation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// These members stand below the definition of Source, since deleting a Source needs its complete
// type.
SceneDocument::SceneDocument() = default;
SceneDocument::~SceneDocument() = default;
SceneDocument::SceneDocument(SceneDocument&&) noexcept = default;
SceneDocument& SceneDocument::operator=(SceneDocument&&) noexcept = default;

const SceneProps::Json* SceneProps::find(std::string_view key) const {
    // Props without an object behind them act as empty. The search is linear and ignores nothing:
    // keys match by length and bytes, case included, and the first of two equal keys wins. The
    // result points into the document's JSON.
    if (object_ == nullptr) return nullptr;
    for (auto it = object_->MemberBegin(); it != object_->MemberEnd(); ++it)
        if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == key) return &it->value;
    return nullptr;
}

Value SceneProps::at(std::string_view key) const {
    // A missing key and a JSON null both give an empty Value; find() tells them apart.
    const Json* v = find(key);
    return v == nullptr ? Value() : toValue(*v);
}

// Copies the text, because parsing in place overwrites it. A caller that is done with its text can
// move it in and save the copy.
bool SceneDocument::parse(const std::string& text, const std::string& file, SceneDocument& out, std::string& error) {
    return parse(std::string(text), file, out, error);
}

// Replaces whatever out held, which ends the life of views into its old Source. On failure out is
// an empty document and error says why; on success error is not touched. The file name serves as a
// label here and nothing is opened.
bool SceneDocument::parse(std::string&& text, const std::string& file, SceneDocument& out, std::string& error) {
    out = SceneDocument();
    out.file = file;
    // Parsed in place: the strings stay in the text, which the document keeps, instead of
    // being copied one by one.
    out.source = std::make_unique<Source>();
    Source& src = *out.source;
    src.text = std::move(text);
    // The in-place parser stops at a zero byte and writes decoded strings back into this buffer.
    // The text must not change or grow after parsing, or the JSON's strings would point at wrong
    // bytes.
    src.text.push_back('\0');
    rapidjson::Document& doc = src.json;
    // The flag ends parsing after the first complete JSON value, so text that follows it is not
    // examined.
    doc.ParseInsitu<rapidjson::kParseStopWhenDoneFlag>(src.text.data());
    if (doc.HasParseError()) {
        // The message is built before out is reset, because doc lives inside out's Source and is
        // gone afterwards.
        error = file + ": not valid JSON at byte " + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        out = SceneDocument();
        return false;
    }
    try {
        if (!doc.IsObject()) fail("document", "must be an object with \"root\"");
        // Used when the file has no "fps".
        double fps = 60.0;
        for (const auto& m : doc.GetObject()) {
            const std::string_view key(m.name.GetString(), m.name.GetStringLength());
            if (key != "fps" && key != "root" && key != "timeline")
                fail("document", "unknown field " + quoted(std::string(key)));
        }
        auto f = doc.FindMember("fps");
        if (f != doc.MemberEnd()) {
            fps = number(f->value, "document", "fps");
            // Zero and negative rates are refused, while 1000 itself passes.
            if (!(fps > 0) || fps > 1000) fail("document", "field \"fps\" must be in (0, 1000]");
        }
        auto root = doc.FindMember("root");
        if (root == doc.MemberEnd()) fail("document", "missing field \"root\"");
        parseEntry(root->value, "root", out.root, 0, src);
        // Made for files without a "timeline" as well, so after a successful parse out.timeline is
        // not null and carries the file name and fps. hasTimeline tells whether the file really
        // had one.
        auto timeline = std::make_shared<TimelineData>();
        timeline->file = file;
        timeline->fps = fps;
        auto tl = doc.FindMember("timeline");
        if (tl != doc.MemberEnd()) {
            parseTimeline(tl->value, file, fps, *timeline);
            out.hasTimeline = true;
        }
        out.timeline = std::move(timeline);
    } catch (const ParseFailure& failure) {
        // failure is an object of its own, so its message could not be lost with the document
        // reset below.
        error = file + ": " + failure.message;
        out = SceneDocument();
        return false;
    }
    return true;
}

// Accepts ASCII letters, digits, "_" and single slashes between parts: "ui/menu_1" passes, while
// "a.png", "/a", "a/" and "a//b" do not. The empty test comes first because front() and back()
// need at least one character.
bool isSafeResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    char prev = 0;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/';
        if (!ok) return false;
        // prev starts as 0, which is no slash, so the first character cannot count as a repeat.
        if (c == '/' && prev == '/') return false;
        prev = c;
    }
    return true;
}

}  // namespace pf
