#pragma once
// The checked way every master-data lookup reads a table: rows are looked at through
// `JsonRow`, whose getters answer a default for a missing key or a value of another JSON
// type instead of asserting, and `JsonSchema` says which keys a row must hold for the
// row to count at all.

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Tables are a root object, an array and flat rows; anything nested deeper than this is
// refused as unparsable, so that no recursive walk (writing a row back out, freeing a
// document) can run out of stack on hostile input.
inline constexpr int kMaxJsonNesting = 64;
// False when brackets outside strings nest deeper than maxDepth (a linear scan).
bool jsonNestingWithin(const std::string& text, int maxDepth);

// Where the members of a table's rows sit: the rows of one table nearly always hold the
// same keys in the same order, so a key's position is learnt once per table (from its
// first row) and a row only has to confirm the name found there. Immutable once made.
class JsonKeyIndex {
public:
    explicit JsonKeyIndex(const rapidjson::Value& row);
    // The positions of the given keys (-1 where unknown), asked once per table.
    template <class Fields>
    std::vector<int> positions(const Fields& fields) const {
        std::vector<int> out;
        out.reserve(fields.size());
        for (const auto& f : fields) {
            out.push_back(position(f.key));
        }
        return out;
    }
    // Where the key most likely sits in the rows the index was made from (-1: nowhere).
    // Told by the key's hash alone: the caller confirms the name it finds there.
    int position(std::string_view key) const;

private:
    struct Slot {
        uint32_t hash = 0;
        int position = -1;  // -1: an empty slot
    };
    static uint32_t hash(std::string_view key);
    std::vector<Slot> _slots;  // open addressing, a power of two, at most half full
};

// A read-only view of one JSON value (normally a row object). Cheap to copy; valid while
// the `JsonTable` (or document) it came from is alive.
class JsonRow {
public:
    JsonRow() = default;
    explicit JsonRow(const rapidjson::Value* value, const JsonKeyIndex* keys = nullptr) : _value(value), _keys(keys) {}

    bool isNull() const { return _value == nullptr || _value->IsNull(); }
    bool isObject() const { return _value != nullptr && _value->IsObject(); }
    bool isArray() const { return _value != nullptr && _value->IsArray(); }
    const rapidjson::Value* raw() const { return _value; }

    // Member access; a non-object row has no members.
    bool has(std::string_view key) const;
    JsonRow member(std::string_view key) const;

    // Typed tests of one member.
    bool isInt(std::string_view key) const;     // a JSON integer that fits an int
    bool isNumber(std::string_view key) const;  // any finite JSON number
    bool isString(std::string_view key) const;
    bool isDigits(std::string_view key) const;  // a string of 1+ ASCII decimal digits
    bool isBool(std::string_view key) const;

    // Typed reads of one member; `def` when the member is missing or of another type.
    int getInt(std::string_view key, int def = 0) const;
    int64_t getInt64(std::string_view key, int64_t def = 0) const;
    // Any JSON number, truncated toward zero and clamped to the int range.
    int getTruncatedInt(std::string_view key, int def = 0) const;
    double getDouble(std::string_view key, double def = 0.0) const;  // any JSON number
    float getFloat(std::string_view key, float def = 0.f) const;     // narrowed, clamped
    std::string getString(std::string_view key, const std::string& def = "") const;
    bool getBool(std::string_view key, bool def = false) const;

    // The value itself (for a row that is a bare value, e.g. "price": 3 read as a row).
    int asInt(int def = 0) const;
    std::string asString(const std::string& def = "") const;

    // The member `key` when it sits at `position` (a key index's answer), else found by name.
    JsonRow memberAt(int position, std::string_view key) const;

    // Array elements (for nested lists); an empty row past the end.
    size_t size() const;
    JsonRow at(size_t index) const;

    // Narrowing that clamps to the float range (a plain cast beyond it is undefined).
    static float toFloat(double value);

    // Compact JSON text of this value ("" for no value).
    std::string toJson() const;

private:
    const rapidjson::Value* find(std::string_view key) const;
    const rapidjson::Value* scan(std::string_view key) const;
    const rapidjson::Value* _value = nullptr;
    const JsonKeyIndex* _keys = nullptr;  // the positions of the table's keys, when known
};

// Numbered column names ("level_1" … "level_<count>"), built once per prefix.
std::vector<std::string> numberedKeys(const std::string& prefix, int count);

// What a row must hold to be used. Optional keys (with a default) are not listed.
class JsonSchema {
public:
    enum class Kind { Int, Number, String, Digits, Bool, Object, Array };
    struct Field {
        std::string key;
        Kind kind;
    };

    JsonSchema() : _version(nextVersion()) {}
    JsonSchema(std::initializer_list<Field> fields) : _fields(fields), _version(nextVersion()) {}
    JsonSchema(const JsonSchema&) = default;
    JsonSchema& operator=(const JsonSchema&) = default;
    JsonSchema(JsonSchema&& other) noexcept;
    JsonSchema& operator=(JsonSchema&& other) noexcept;
    JsonSchema& add(std::string key, Kind kind);

    // Equal versions mean equal fields (a copy keeps its original's version, any change
    // takes a new one), so a cache can tell a schema it has seen without comparing keys.
    uint64_t version() const { return _version; }

    // True when the row is an object holding every field with its kind; else `why`
    // (when given) names the first offending key.
    bool check(const JsonRow& row, std::string* why = nullptr) const;
    // The same with each field's likely position in the row (from the table's key index,
    // -1 where unknown), so that a table's rows are checked without looking keys up.
    bool check(const JsonRow& row, const std::vector<int>& positions, std::string* why = nullptr) const;
    bool empty() const { return _fields.empty(); }
    const std::vector<Field>& fields() const { return _fields; }

private:
    static uint64_t nextVersion();
    std::vector<Field> _fields;
    uint64_t _version;
};

// One parsed table file. `rows()` are the members of "data" that passed the table's
// schema (all object rows when no schema was given), in file order. A file that is
// missing, empty, unparsable or without a "data" array is a table without rows; its
// `root()` is whatever did parse (the root object of a per-record file).
class JsonTable {
public:
    JsonTable() = default;

    bool parsed() const;  // the text parsed as JSON
    JsonRow root() const;
    const std::vector<JsonRow>& rows() const;
    size_t size() const { return rows().size(); }
    bool empty() const { return rows().empty(); }
    // The root of a per-record file when it passed its schema, else an empty row.
    JsonRow record() const;
    // 1-based position as lookups by position use it; an empty row outside 1..size().
    JsonRow atPosition(int position) const;
    // The first row whose `key` reads as `value` by getInt (so rows without it match 0);
    // nullptr when there is none (valid while the table lives). The rows are indexed by
    // `key` on the first ask, once per table version, so repeated lookups do not walk them.
    const JsonRow* firstRowWithInt(std::string_view key, int value) const;

    // One line per row left out by the schema ("<name>: row 3 skipped: missing \"id\"").
    const std::vector<std::string>& problems() const;

    // Parses text outside any cache (tests, the download check). Text handed over whole
    // is kept by the table and parsed where it lies.
    static JsonTable parse(const std::string& text, const JsonSchema* schema = nullptr,
                           const std::string& nameForLog = "");
    static JsonTable parse(std::string&& text, const JsonSchema* schema = nullptr, const std::string& nameForLog = "");
    // The same for a file whose root object is one record checked against `schema`.
    static JsonTable parseRecord(const std::string& text, const JsonSchema* schema = nullptr,
                                 const std::string& nameForLog = "");
    static JsonTable parseRecord(std::string&& text, const JsonSchema* schema = nullptr,
                                 const std::string& nameForLog = "");

    struct Data;

private:
    explicit JsonTable(std::shared_ptr<const Data> data) : _data(std::move(data)) {}
    std::shared_ptr<const Data> _data;
};
