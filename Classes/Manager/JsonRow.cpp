#include "Manager/JsonRow.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace {

// Hands the parser's events to the document while counting how deep arrays and objects
// nest; past the limit the parse stops, so the depth is bounded in the same pass.
class DepthLimitedHandler {
public:
    DepthLimitedHandler(rapidjson::Document& document, int maxDepth) : _document(document), _maxDepth(maxDepth) {}

    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned u) { return _document.Uint(u); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t u) { return _document.Uint64(u); }
    bool Double(double d) { return _document.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return _document.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return _document.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return _document.Key(s, n, copy); }
    bool StartObject() { return ++_depth <= _maxDepth && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --_depth;
        return _document.EndObject(members);
    }
    bool StartArray() { return ++_depth <= _maxDepth && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --_depth;
        return _document.EndArray(elements);
    }
    bool tooDeep() const { return _depth > _maxDepth; }

private:
    rapidjson::Document& _document;
    int _maxDepth;
    int _depth = 0;
};

// The two failures are kept apart because the table parsers add a line to problems() for TooDeep
// but not for Unparsable.
enum class Parsed { Ok, Unparsable, TooDeep };

// One pass over the text: the document, or why there is none. The depth is bounded by the
// handler, which stops the parse at the first value nested too deeply, so the parser's own
// recursion never goes deeper than the limit either. The strings are left in the buffer
// (unescaped where they stand) instead of each being copied: `buffer` ends with a zero byte
// and must outlive the document.
Parsed parseBoundedInPlace(rapidjson::Document& document, std::string& buffer, int maxDepth) {
    bool tooDeep = false;
    bool ok = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthLimitedHandler handler(target, maxDepth);
        rapidjson::Reader reader;
        rapidjson::InsituStringStream stream(buffer.data());
        ok = !reader.Parse<rapidjson::kParseInsituFlag>(stream, handler).IsError();
        tooDeep = handler.tooDeep();
        return ok;
    };
    document.Populate(generate);
    if (ok) {
        return Parsed::Ok;
    }
    document.SetNull();
    return tooDeep ? Parsed::TooDeep : Parsed::Unparsable;
}

bool finiteNumber(const rapidjson::Value& v) {
    return v.IsNumber() && std::isfinite(v.GetDouble());
}

int clampToInt(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(d);
}

bool allDigits(const rapidjson::Value& v) {
    if (!v.IsString() || v.GetStringLength() == 0) {
        return false;
    }
    const char* s = v.GetString();
    for (rapidjson::SizeType i = 0; i < v.GetStringLength(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool jsonNestingWithin(const std::string& text, int maxDepth) {
    // Runs of bytes that cannot change the depth are skipped in tight loops: every table
    // file is scanned whole before it is parsed.
    const char* p = text.data();
    const char* const end = p + text.size();
    int depth = 0;
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            while (p < end) {
                const char s = *p++;
                if (s == '"') {
                    break;
                }
                if (s == '\\' && p < end) {
                    ++p;  // the escaped byte, whatever it is
                }
            }
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

namespace {

// Plain byte comparison: table keys are a few bytes long, where a loop beats a call.
bool sameKey(const rapidjson::Value& name, std::string_view key) {
    if (name.GetStringLength() != key.size()) {
        return false;
    }
    const char* const n = name.GetString();
    for (size_t i = key.size(); i-- > 0;) {  // numbered columns differ at their end
        if (n[i] != key[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

JsonKeyIndex::JsonKeyIndex(const rapidjson::Value& row) {
    if (!row.IsObject()) {
        return;
    }
    size_t capacity = 8;
    while (capacity < 2 * static_cast<size_t>(row.MemberCount())) {
        capacity *= 2;
    }
    _slots.resize(capacity);
    int position = 0;
    for (auto it = row.MemberBegin(); it != row.MemberEnd(); ++it, ++position) {
        const uint32_t h = hash(std::string_view(it->name.GetString(), it->name.GetStringLength()));
        size_t at = h & (capacity - 1);
        while (_slots[at].position >= 0 && _slots[at].hash != h) {
            at = (at + 1) & (capacity - 1);
        }
        // Keys of one hash keep the first position: a repeated key is found where a search
        // from the start finds it, and a rarer key sharing the hash is searched for.
        if (_slots[at].position < 0) {
            _slots[at] = Slot{h, position};
        }
    }
}

uint32_t JsonKeyIndex::hash(std::string_view key) {
    // Asked for every field of every row read: the key's first and last bytes (eight, four
    // or single ones, by its length) and the length, mixed, without a loop over the bytes.
    // Numbered columns ("level_1" … "level_10") differ in their last bytes, which this takes.
    const size_t n = key.size();
    const char* const k = key.data();
    uint64_t head = 0;
    uint64_t tail = 0;
    if (n >= 8) {
        std::memcpy(&head, k, 8);
        std::memcpy(&tail, k + n - 8, 8);
    } else if (n >= 4) {
        uint32_t h4 = 0;
        uint32_t t4 = 0;
        std::memcpy(&h4, k, 4);
        std::memcpy(&t4, k + n - 4, 4);
        head = h4;
        tail = t4;
    } else if (n > 0) {
        head = static_cast<unsigned char>(k[0]) | static_cast<uint64_t>(static_cast<unsigned char>(k[n / 2])) << 8 |
               static_cast<uint64_t>(static_cast<unsigned char>(k[n - 1])) << 16;
    }
    const uint64_t mixed = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
    return static_cast<uint32_t>(mixed ^ (mixed >> 29));
}

int JsonKeyIndex::position(std::string_view key) const {
    if (_slots.empty()) {
        return -1;
    }
    const uint32_t h = hash(key);
    const size_t mask = _slots.size() - 1;
    for (size_t at = h & mask; _slots[at].position >= 0; at = (at + 1) & mask) {
        if (_slots[at].hash == h) {
            return _slots[at].position;
        }
    }
    return -1;
}

const rapidjson::Value* JsonRow::find(std::string_view key) const {
    if (_value == nullptr || !_value->IsObject()) {
        return nullptr;
    }
    if (_keys != nullptr) {
        // The position the table's rows give the key, confirmed in this row: a row laid out
        // otherwise, or a key the first row lacks, is searched for.
        const int position = _keys->position(key);
        if (position >= 0 && static_cast<rapidjson::SizeType>(position) < _value->MemberCount()) {
            const auto& member = _value->MemberBegin()[position];
            if (sameKey(member.name, key)) {
                return &member.value;
            }
        }
    }
    return scan(key);
}

const rapidjson::Value* JsonRow::scan(std::string_view key) const {
    // Keys are compared by length and bytes, so a key with an embedded NUL or one that
    // is a prefix of another never matches by accident.
    if (key.empty()) {
        for (auto it = _value->MemberBegin(); it != _value->MemberEnd(); ++it) {
            if (it->name.GetStringLength() == 0) {
                return &it->value;
            }
        }
        return nullptr;
    }
    // Numbered columns ("level_1" … "level_10") differ in their last byte: test it first.
    // Keys are short, so a plain loop beats a call to memcmp on every lookup.
    const char last = key.back();
    const char* const k = key.data();
    const size_t size = key.size();
    for (auto it = _value->MemberBegin(); it != _value->MemberEnd(); ++it) {
        const auto& name = it->name;
        if (name.GetStringLength() != size) {
            continue;
        }
        const char* const n = name.GetString();
        if (n[size - 1] != last) {
            continue;
        }
        size_t i = 0;
        while (i + 1 < size && n[i] == k[i]) {
            ++i;
        }
        if (i + 1 >= size) {
            return &it->value;
        }
    }
    return nullptr;
}

JsonRow JsonRow::memberAt(int position, std::string_view key) const {
    if (_value == nullptr || !_value->IsObject()) {
        return JsonRow();
    }
    if (position >= 0 && static_cast<rapidjson::SizeType>(position) < _value->MemberCount()) {
        const auto& member = _value->MemberBegin()[position];
        if (sameKey(member.name, key)) {
            return JsonRow(&member.value);
        }
    }
    return JsonRow(scan(key));
}

bool JsonRow::has(std::string_view key) const {
    return find(key) != nullptr;
}

JsonRow JsonRow::member(std::string_view key) const {
    return JsonRow(find(key));
}

bool JsonRow::isInt(std::string_view key) const {
    const auto* v = find(key);
    return v != nullptr && v->IsInt();
}

bool JsonRow::isNumber(std::string_view key) const {
    const auto* v = find(key);
    return v != nullptr && finiteNumber(*v);
}

bool JsonRow::isString(std::string_view key) const {
    const auto* v = find(key);
    return v != nullptr && v->IsString();
}

bool JsonRow::isDigits(std::string_view key) const {
    const auto* v = find(key);
    return v != nullptr && allDigits(*v);
}

bool JsonRow::isBool(std::string_view key) const {
    const auto* v = find(key);
    return v != nullptr && v->IsBool();
}

int JsonRow::getInt(std::string_view key, int def) const {
    const auto* v = find(key);
    return v != nullptr && v->IsInt() ? v->GetInt() : def;
}

int64_t JsonRow::getInt64(std::string_view key, int64_t def) const {
    const auto* v = find(key);
    return v != nullptr && v->IsInt64() ? v->GetInt64() : def;
}

int JsonRow::getTruncatedInt(std::string_view key, int def) const {
    const auto* v = find(key);
    if (v == nullptr || !finiteNumber(*v)) {
        return def;
    }
    if (v->IsInt()) {
        return v->GetInt();
    }
    return clampToInt(v->GetDouble());
}

double JsonRow::getDouble(std::string_view key, double def) const {
    const auto* v = find(key);
    return v != nullptr && finiteNumber(*v) ? v->GetDouble() : def;
}

float JsonRow::getFloat(std::string_view key, float def) const {
    const auto* v = find(key);
    if (v == nullptr || !finiteNumber(*v)) {
        return def;
    }
    return toFloat(v->GetDouble());
}

float JsonRow::toFloat(double d) {
    if (std::isnan(d)) {
        return 0.f;
    }
    if (d > std::numeric_limits<float>::max()) {
        return std::numeric_limits<float>::max();
    }
    if (d < -std::numeric_limits<float>::max()) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(d);
}

std::string JsonRow::getString(std::string_view key, const std::string& def) const {
    const auto* v = find(key);
    return v != nullptr && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : def;
}

bool JsonRow::getBool(std::string_view key, bool def) const {
    const auto* v = find(key);
    return v != nullptr && v->IsBool() ? v->GetBool() : def;
}

int JsonRow::asInt(int def) const {
    return _value != nullptr && _value->IsInt() ? _value->GetInt() : def;
}

std::string JsonRow::asString(const std::string& def) const {
    return _value != nullptr && _value->IsString() ? std::string(_value->GetString(), _value->GetStringLength()) : def;
}

size_t JsonRow::size() const {
    return _value != nullptr && _value->IsArray() ? _value->Size() : 0;
}

JsonRow JsonRow::at(size_t index) const {
    if (index >= size()) {
        return JsonRow();
    }
    return JsonRow(&(*_value)[static_cast<rapidjson::SizeType>(index)]);
}

std::string JsonRow::toJson() const {
    if (_value == nullptr) {
        return "";
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    _value->Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::vector<std::string> numberedKeys(const std::string& prefix, int count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int n = 1; n <= count; ++n) {
        keys.push_back(prefix + std::to_string(n));
    }
    return keys;
}

uint64_t JsonSchema::nextVersion() {
    static std::atomic<uint64_t> versions{0};
    return ++versions;
}

JsonSchema::JsonSchema(JsonSchema&& other) noexcept : _fields(std::move(other._fields)), _version(other._version) {
    other._fields.clear();
    other._version = nextVersion();  // what is left behind is another schema
}

JsonSchema& JsonSchema::operator=(JsonSchema&& other) noexcept {
    if (this != &other) {
        _fields = std::move(other._fields);
        _version = other._version;
        other._fields.clear();
        other._version = nextVersion();
    }
    return *this;
}

JsonSchema& JsonSchema::add(std::string key, Kind kind) {
    _fields.push_back({std::move(key), kind});
    _version = nextVersion();
    return *this;
}

namespace {

bool holds(const rapidjson::Value* v, JsonSchema::Kind kind) {
    if (v == nullptr) {
        return false;
    }
    switch (kind) {
        case JsonSchema::Kind::Int:
            return v->IsInt();
        case JsonSchema::Kind::Number:
            return finiteNumber(*v);
        case JsonSchema::Kind::String:
            return v->IsString();
        case JsonSchema::Kind::Digits:
            return allDigits(*v);
        case JsonSchema::Kind::Bool:
            return v->IsBool();
        case JsonSchema::Kind::Object:
            return v->IsObject();
        case JsonSchema::Kind::Array:
            return v->IsArray();
    }
    return false;
}

}  // namespace

bool JsonSchema::check(const JsonRow& row, std::string* why) const {
    return check(row, std::vector<int>(), why);
}

bool JsonSchema::check(const JsonRow& row, const std::vector<int>& positions, std::string* why) const {
    if (!row.isObject()) {
        if (why) {
            *why = "row is not an object";
        }
        return false;
    }
    for (size_t i = 0; i < _fields.size(); ++i) {
        const Field& f = _fields[i];
        const rapidjson::Value* v =
            i < positions.size() ? row.memberAt(positions[i], f.key).raw() : row.member(f.key).raw();
        if (!holds(v, f.kind)) {
            if (why) {
                *why = (v != nullptr ? "wrong type of \"" : "missing \"") + f.key + "\"";
            }
            return false;
        }
    }
    return true;
}

struct JsonTable::Data {
    std::string buffer;  // the text the document's strings lie in, when parsed in place
    rapidjson::Document document;
    bool parsed = false;
    std::vector<JsonRow> rows;
    std::vector<std::string> problems;
    const rapidjson::Value* record = nullptr;
    std::unique_ptr<JsonKeyIndex> keys;  // from the first object row
    // Row positions by the int value of a key, made at the second ask; the rows never change.
    struct IntIndex {
        std::string key;
        bool made = false;
        std::unordered_map<int, size_t> positions;
    };
    mutable std::mutex indexMutex;
    mutable std::vector<IntIndex> indexes;
};

namespace {
const std::vector<JsonRow>& noRows() {
    static const std::vector<JsonRow> empty;
    return empty;
}
}  // namespace

bool JsonTable::parsed() const {
    return _data && _data->parsed;
}

JsonRow JsonTable::root() const {
    return _data && _data->parsed ? JsonRow(&_data->document) : JsonRow();
}

const std::vector<JsonRow>& JsonTable::rows() const {
    return _data ? _data->rows : noRows();
}

JsonRow JsonTable::record() const {
    return _data ? JsonRow(_data->record) : JsonRow();
}

const std::vector<std::string>& JsonTable::problems() const {
    static const std::vector<std::string> none;
    return _data ? _data->problems : none;
}

const JsonRow* JsonTable::firstRowWithInt(std::string_view key, int value) const {
    if (!_data) {
        return nullptr;
    }
    const Data& data = *_data;
    std::lock_guard<std::mutex> lock(data.indexMutex);
    auto index = data.indexes.begin();
    while (index != data.indexes.end() && index->key != key) {
        ++index;
    }
    if (index == data.indexes.end()) {
        // The first ask of a key walks the rows: many tables are asked once per version,
        // and an index costs more to make than one walk. A second ask makes it.
        data.indexes.push_back(Data::IntIndex{std::string(key), false, {}});
        const int position = data.keys ? data.keys->position(key) : -1;
        for (const JsonRow& row : data.rows) {
            if (row.memberAt(position, key).asInt() == value) {
                return &row;
            }
        }
        return nullptr;
    }
    if (!index->made) {
        const int position = data.keys ? data.keys->position(key) : -1;
        for (size_t i = 0; i < data.rows.size(); ++i) {
            index->positions.try_emplace(data.rows[i].memberAt(position, key).asInt(), i);  // the first row wins
        }
        index->made = true;
    }
    const auto found = index->positions.find(value);
    return found == index->positions.end() ? nullptr : &data.rows[found->second];
}

JsonRow JsonTable::atPosition(int position) const {
    const auto& r = rows();
    if (position < 1 || static_cast<size_t>(position) > r.size()) {
        return JsonRow();
    }
    return r[static_cast<size_t>(position) - 1];
}

namespace {

// The rows a table skips, told once per reason with their count: a table of many bad
// rows must not give a line per row.
class SkippedRows {
public:
    void add(const std::string& why, size_t row) {
        for (auto& reason : _reasons) {
            if (reason.why == why) {
                ++reason.count;
                return;
            }
        }
        _reasons.push_back(Reason{why, row, 1});
    }
    void report(const std::string& nameForLog, std::vector<std::string>& problems) const {
        for (const auto& r : _reasons) {
            problems.push_back(r.count == 1 ? nameForLog + ": row " + std::to_string(r.firstRow) + " skipped: " + r.why
                                            : nameForLog + ": " + std::to_string(r.count) + " rows skipped: " + r.why +
                                                  " (the first is row " + std::to_string(r.firstRow) + ")");
        }
    }

private:
    struct Reason {
        std::string why;
        size_t firstRow;
        size_t count;
    };
    std::vector<Reason> _reasons;
};

// The text parsed into `data`, in place: the table keeps the text, its strings stay where
// they lie. (As with any parse of a C string, a zero byte ends the text.)
Parsed parseInto(JsonTable::Data& data, std::string&& text) {
    data.buffer = std::move(text);
    data.buffer.push_back('\0');
    return parseBoundedInPlace(data.document, data.buffer, kMaxJsonNesting);
}

}  // namespace

JsonTable JsonTable::parse(const std::string& text, const JsonSchema* schema, const std::string& nameForLog) {
    return parse(std::string(text), schema, nameForLog);
}

JsonTable JsonTable::parse(std::string&& text, const JsonSchema* schema, const std::string& nameForLog) {
    auto data = std::make_shared<Data>();
    // A document nested beyond any table's shape is refused while it is parsed, so hostile
    // input cannot exhaust the stack of anything that walks it later.
    const Parsed parsed = parseInto(*data, std::move(text));
    if (parsed == Parsed::TooDeep) {
        data->problems.push_back(nameForLog + ": nested too deeply");
        return JsonTable(std::move(data));
    }
    data->parsed = parsed == Parsed::Ok;
    if (data->parsed && data->document.IsObject()) {
        const auto it = data->document.FindMember("data");
        if (it != data->document.MemberEnd() && it->value.IsArray()) {
            const auto& array = it->value;
            for (rapidjson::SizeType i = 0; i < array.Size() && !data->keys; ++i) {
                if (array[i].IsObject()) {
                    data->keys = std::make_unique<JsonKeyIndex>(array[i]);
                }
            }
            // Each field's position is asked once for the table, not once per row.
            const std::vector<int> positions =
                schema != nullptr && data->keys ? data->keys->positions(schema->fields()) : std::vector<int>();
            data->rows.reserve(array.Size());
            SkippedRows skipped;
            for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
                JsonRow row(&array[i], data->keys.get());
                std::string why;
                const bool ok = schema ? schema->check(row, positions, &why) : row.isObject();
                if (!ok) {
                    skipped.add(why.empty() ? "row is not an object" : why, i);
                    continue;
                }
                data->rows.push_back(row);
            }
            skipped.report(nameForLog, data->problems);
        }
    }
    return JsonTable(std::move(data));
}

JsonTable JsonTable::parseRecord(const std::string& text, const JsonSchema* schema, const std::string& nameForLog) {
    return parseRecord(std::string(text), schema, nameForLog);
}

JsonTable JsonTable::parseRecord(std::string&& text, const JsonSchema* schema, const std::string& nameForLog) {
    auto data = std::make_shared<Data>();
    // A document nested beyond any table's shape is refused while it is parsed, so hostile
    // input cannot exhaust the stack of anything that walks it later.
    const Parsed parsed = parseInto(*data, std::move(text));
    if (parsed == Parsed::TooDeep) {
        data->problems.push_back(nameForLog + ": nested too deeply");
        return JsonTable(std::move(data));
    }
    data->parsed = parsed == Parsed::Ok;
    if (data->parsed) {
        JsonRow root(&data->document);
        std::string why;
        const bool ok = schema ? schema->check(root, &why) : root.isObject();
        if (ok) {
            data->record = &data->document;
        } else {
            data->problems.push_back(nameForLog +
                                     ": record skipped: " + (why.empty() ? std::string("not an object") : why));
        }
    }
    return JsonTable(std::move(data));
}
