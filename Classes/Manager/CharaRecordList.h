// CharaRecordList: the in-memory records of the owned lives, in reload order (grade 7 first,
// each grade in the order obtained, then the lives added since), with an id -> record index
// kept beside them. The garden's refresh and every list row look lives up one by one, so a
// search per lookup would cost the square of the lives owned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Manager/CharaData.h"

class CharaRecordList {
public:
    // The first record of the id, as a search from the front would find it; null when none.
    CharaData* find(int id) {
        const size_t at = indexOf(id);
        return at == kNone ? nullptr : &records_[at];
    }
    const CharaData* find(int id) const {
        const size_t at = indexOf(id);
        return at == kNone ? nullptr : &records_[at];
    }

    // A second record of an id already held stays reachable by iteration only, as before.
    void push_back(const CharaData& record) {
        const int id = record.charaId;
        if (id >= 0 && id < kDenseIds) {
            if (static_cast<size_t>(id) >= dense_.size()) dense_.resize(static_cast<size_t>(id) + 1, 0);
            if (dense_[static_cast<size_t>(id)] == 0)
                dense_[static_cast<size_t>(id)] = static_cast<uint32_t>(records_.size() + 1);
        } else {
            sparse_.emplace(id, records_.size());
        }
        records_.push_back(record);
    }
    void clear() {
        records_.clear();
        dense_.clear();
        sparse_.clear();
    }
    void reserve(size_t n) { records_.reserve(n); }

    // Read-only walks: the id of a record never changes once it is held.
    const std::vector<CharaData>& all() const { return records_; }
    std::vector<CharaData>::const_iterator begin() const { return records_.begin(); }
    std::vector<CharaData>::const_iterator end() const { return records_.end(); }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

private:
    // Master-data ids are small: those below this are found by position in a plain array (one
    // read, no hashing, for the thousands of lookups of a refresh); any other id by hash.
    static constexpr int kDenseIds = 1 << 16;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t indexOf(int id) const {
        if (id >= 0 && id < kDenseIds) {
            const size_t at = static_cast<size_t>(id);
            return at < dense_.size() && dense_[at] != 0 ? dense_[at] - 1 : kNone;
        }
        const auto it = sparse_.find(id);
        return it == sparse_.end() ? kNone : it->second;
    }

    std::vector<CharaData> records_;
    std::vector<uint32_t> dense_;  // id -> position + 1; 0 when the id has no record
    std::unordered_map<int, size_t> sparse_;
};
