// CharaRecordList: the in-memory records of the owned lives, in reload order (grade 7 first,
// each grade in the order obtained, then the lives added since), with an id -> record index
// kept beside them. The garden's refresh and every list row look lives up one by one, so a
// search per lookup would cost the square of the lives owned.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "Manager/CharaData.h"

class CharaRecordList {
public:
    // The first record of the id, as a search from the front would find it; null when none.
    CharaData* find(int id) {
        const auto it = index_.find(id);
        return it == index_.end() ? nullptr : &records_[it->second];
    }
    const CharaData* find(int id) const {
        const auto it = index_.find(id);
        return it == index_.end() ? nullptr : &records_[it->second];
    }

    // A second record of an id already held stays reachable by iteration only, as before.
    void push_back(const CharaData& record) {
        index_.emplace(record.charaId, records_.size());
        records_.push_back(record);
    }
    void clear() {
        records_.clear();
        index_.clear();
    }
    void reserve(size_t n) {
        records_.reserve(n);
        index_.reserve(n);
    }

    // Read-only walks: the id of a record never changes once it is held.
    const std::vector<CharaData>& all() const { return records_; }
    std::vector<CharaData>::const_iterator begin() const { return records_.begin(); }
    std::vector<CharaData>::const_iterator end() const { return records_.end(); }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

private:
    std::vector<CharaData> records_;
    std::unordered_map<int, size_t> index_;
};
