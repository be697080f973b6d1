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
    V* Find(const K& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};
