// A small map that keeps its entries in the order in which they were first added.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Lookups are linear: the maps of the stores hold a dozen or so entries, and every walk over
// them (saving, counting, random choices) must follow the order of first insertion.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    // The value of the key, added with a value-initialised V at the end if missing.
    V& operator[](const K& key) {
        if (V* value = Find(key)) return *value;
        return entries_.emplace_back(key, V{}).second;
    }
    // The value of the key, or null if it is missing.
    V* Find(const K& key) { return FindIn(*this, key); }
    const V* Find(const K& key) const { return FindIn(*this, key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    template <class Self>
    static auto FindIn(Self& self, const K& key) {
        auto it =
            std::find_if(self.entries_.begin(), self.entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == self.entries_.end() ? nullptr : &it->second;
    }

    std::vector<Entry> entries_;
};
