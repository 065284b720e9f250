#include "Manager/JsonRow.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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
    bool EndObject(rapidjson::SizeType members)
    {
        --_depth;
        return _document.EndObject(members);
    }
    bool StartArray() { return ++_depth <= _maxDepth && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements)
    {
        --_depth;
        return _document.EndArray(elements);
    }
    bool tooDeep() const { return _depth > _maxDepth; }

private:
    rapidjson::Document& _document;
    int _maxDepth;
    int _depth = 0;
};

enum class Parsed { Ok, Unparsable, TooDeep };

// One pass over the text: the document, or why there is none.
Parsed parseBounded(rapidjson::Document& document, const std::string& text, int maxDepth)
{
    bool tooDeep = false;
    bool ok = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthLimitedHandler handler(target, maxDepth);
        rapidjson::Reader reader;
        rapidjson::MemoryStream stream(text.data(), text.size());
        ok = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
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

bool finiteNumber(const rapidjson::Value& v)
{
    return v.IsNumber() && std::isfinite(v.GetDouble());
}

int clampToInt(double d)
{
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

bool allDigits(const rapidjson::Value& v)
{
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

} // namespace

bool jsonNestingWithin(const std::string& text, int maxDepth)
{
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

const rapidjson::Value* JsonRow::find(std::string_view key) const
{
    if (_value == nullptr || !_value->IsObject()) {
        return nullptr;
    }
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

bool JsonRow::has(std::string_view key) const { return find(key) != nullptr; }

JsonRow JsonRow::member(std::string_view key) const { return JsonRow(find(key)); }

bool JsonRow::isInt(std::string_view key) const
{
    const auto* v = find(key);
    return v != nullptr && v->IsInt();
}

bool JsonRow::isNumber(std::string_view key) const
{
    const auto* v = find(key);
    return v != nullptr && finiteNumber(*v);
}

bool JsonRow::isString(std::string_view key) const
{
    const auto* v = find(key);
    return v != nullptr && v->IsString();
}

bool JsonRow::isDigits(std::string_view key) const
{
    const auto* v = find(key);
    return v != nullptr && allDigits(*v);
}

bool JsonRow::isBool(std::string_view key) const
{
    const auto* v = find(key);
    return v != nullptr && v->IsBool();
}

int JsonRow::getInt(std::string_view key, int def) const
{
    const auto* v = find(key);
    return v != nullptr && v->IsInt() ? v->GetInt() : def;
}

int64_t JsonRow::getInt64(std::string_view key, int64_t def) const
{
    const auto* v = find(key);
    return v != nullptr && v->IsInt64() ? v->GetInt64() : def;
}

int JsonRow::getTruncatedInt(std::string_view key, int def) const
{
    const auto* v = find(key);
    if (v == nullptr || !finiteNumber(*v)) {
        return def;
    }
    if (v->IsInt()) {
        return v->GetInt();
    }
    return clampToInt(v->GetDouble());
}

double JsonRow::getDouble(std::string_view key, double def) const
{
    const auto* v = find(key);
    return v != nullptr && finiteNumber(*v) ? v->GetDouble() : def;
}

float JsonRow::getFloat(std::string_view key, float def) const
{
    const auto* v = find(key);
    if (v == nullptr || !finiteNumber(*v)) {
        return def;
    }
    return toFloat(v->GetDouble());
}

float JsonRow::toFloat(double d)
{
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

std::string JsonRow::getString(std::string_view key, const std::string& def) const
{
    const auto* v = find(key);
    return v != nullptr && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : def;
}

bool JsonRow::getBool(std::string_view key, bool def) const
{
    const auto* v = find(key);
    return v != nullptr && v->IsBool() ? v->GetBool() : def;
}

int JsonRow::asInt(int def) const
{
    return _value != nullptr && _value->IsInt() ? _value->GetInt() : def;
}

std::string JsonRow::asString(const std::string& def) const
{
    return _value != nullptr && _value->IsString()
               ? std::string(_value->GetString(), _value->GetStringLength())
               : def;
}

size_t JsonRow::size() const
{
    return _value != nullptr && _value->IsArray() ? _value->Size() : 0;
}

JsonRow JsonRow::at(size_t index) const
{
    if (index >= size()) {
        return JsonRow();
    }
    return JsonRow(&(*_value)[static_cast<rapidjson::SizeType>(index)]);
}

std::string JsonRow::toJson() const
{
    if (_value == nullptr) {
        return "";
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    _value->Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::vector<std::string> numberedKeys(const std::string& prefix, int count)
{
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int n = 1; n <= count; ++n) {
        keys.push_back(prefix + std::to_string(n));
    }
    return keys;
}

uint64_t JsonSchema::nextVersion()
{
    static std::atomic<uint64_t> versions{0};
    return ++versions;
}

JsonSchema::JsonSchema(JsonSchema&& other) noexcept : _fields(std::move(other._fields)), _version(other._version)
{
    other._fields.clear();
    other._version = nextVersion();  // what is left behind is another schema
}

JsonSchema& JsonSchema::operator=(JsonSchema&& other) noexcept
{
    if (this != &other) {
        _fields = std::move(other._fields);
        _version = other._version;
        other._fields.clear();
        other._version = nextVersion();
    }
    return *this;
}

JsonSchema& JsonSchema::add(std::string key, Kind kind)
{
    _fields.push_back({std::move(key), kind});
    _version = nextVersion();
    return *this;
}

bool JsonSchema::check(const JsonRow& row, std::string* why) const
{
    if (!row.isObject()) {
        if (why) {
            *why = "row is not an object";
        }
        return false;
    }
    for (const auto& f : _fields) {
        bool ok = false;
        switch (f.kind) {
        case Kind::Int: ok = row.isInt(f.key); break;
        case Kind::Number: ok = row.isNumber(f.key); break;
        case Kind::String: ok = row.isString(f.key); break;
        case Kind::Digits: ok = row.isDigits(f.key); break;
        case Kind::Bool: ok = row.isBool(f.key); break;
        case Kind::Object: ok = row.member(f.key).isObject(); break;
        case Kind::Array: ok = row.member(f.key).isArray(); break;
        }
        if (!ok) {
            if (why) {
                *why = (row.has(f.key) ? "wrong type of \"" : "missing \"") + f.key + "\"";
            }
            return false;
        }
    }
    return true;
}

struct JsonTable::Data {
    rapidjson::Document document;
    bool parsed = false;
    std::vector<JsonRow> rows;
    std::vector<std::string> problems;
    const rapidjson::Value* record = nullptr;
    // Row positions by the int value of a key, made on demand; the rows never change.
    mutable std::mutex indexMutex;
    mutable std::vector<std::pair<std::string, std::unordered_map<int, size_t>>> indexes;
};

namespace {
const std::vector<JsonRow>& noRows()
{
    static const std::vector<JsonRow> empty;
    return empty;
}
} // namespace

bool JsonTable::parsed() const { return _data && _data->parsed; }

JsonRow JsonTable::root() const
{
    return _data && _data->parsed ? JsonRow(&_data->document) : JsonRow();
}

const std::vector<JsonRow>& JsonTable::rows() const { return _data ? _data->rows : noRows(); }

JsonRow JsonTable::record() const { return _data ? JsonRow(_data->record) : JsonRow(); }

const std::vector<std::string>& JsonTable::problems() const
{
    static const std::vector<std::string> none;
    return _data ? _data->problems : none;
}

const JsonRow* JsonTable::firstRowWithInt(std::string_view key, int value) const
{
    if (!_data) {
        return nullptr;
    }
    const Data& data = *_data;
    std::lock_guard<std::mutex> lock(data.indexMutex);
    auto index = data.indexes.begin();
    while (index != data.indexes.end() && index->first != key) {
        ++index;
    }
    if (index == data.indexes.end()) {
        std::unordered_map<int, size_t> positions;
        for (size_t i = 0; i < data.rows.size(); ++i) {
            positions.try_emplace(data.rows[i].getInt(key), i);  // the first row of a value wins
        }
        data.indexes.emplace_back(std::string(key), std::move(positions));
        index = std::prev(data.indexes.end());
    }
    const auto found = index->second.find(value);
    return found == index->second.end() ? nullptr : &data.rows[found->second];
}

JsonRow JsonTable::atPosition(int position) const
{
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
    void add(const std::string& why, size_t row)
    {
        for (auto& reason : _reasons) {
            if (reason.why == why) {
                ++reason.count;
                return;
            }
        }
        _reasons.push_back(Reason{why, row, 1});
    }
    void report(const std::string& nameForLog, std::vector<std::string>& problems) const
    {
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

} // namespace

JsonTable JsonTable::parse(const std::string& text, const JsonSchema* schema,
                           const std::string& nameForLog)
{
    auto data = std::make_shared<Data>();
    // A document nested beyond any table's shape is refused while it is parsed, so hostile
    // input cannot exhaust the stack of anything that walks it later.
    const Parsed parsed = parseBounded(data->document, text, kMaxJsonNesting);
    if (parsed == Parsed::TooDeep) {
        data->problems.push_back(nameForLog + ": nested too deeply");
        return JsonTable(std::move(data));
    }
    data->parsed = parsed == Parsed::Ok;
    if (data->parsed && data->document.IsObject()) {
        const auto it = data->document.FindMember("data");
        if (it != data->document.MemberEnd() && it->value.IsArray()) {
            const auto& array = it->value;
            data->rows.reserve(array.Size());
            SkippedRows skipped;
            for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
                JsonRow row(&array[i]);
                std::string why;
                const bool ok = schema ? schema->check(row, &why) : row.isObject();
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

JsonTable JsonTable::parseRecord(const std::string& text, const JsonSchema* schema,
                                 const std::string& nameForLog)
{
    auto data = std::make_shared<Data>();
    // A document nested beyond any table's shape is refused while it is parsed, so hostile
    // input cannot exhaust the stack of anything that walks it later.
    const Parsed parsed = parseBounded(data->document, text, kMaxJsonNesting);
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
            data->problems.push_back(nameForLog + ": record skipped: " +
                                     (why.empty() ? std::string("not an object") : why));
        }
    }
    return JsonTable(std::move(data));
}
