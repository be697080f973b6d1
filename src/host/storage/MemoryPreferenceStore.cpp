// A preference store kept in memory only.
#include "host/storage/MemoryPreferenceStore.h"

#include <bit>

namespace kv {

namespace {
// Floats compare by their bits, so that -0 replaces 0 and a NaN equals itself.
bool SameValue(const MemoryPreferenceStore::Value& a, const MemoryPreferenceStore::Value& b) {
    // Int 1 and float 1.0f count as different, so Set stores the new type. Past this check both
    // hold the same type, which std::get on b relies on to not throw.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}
}  // namespace

template <class T>
T MemoryPreferenceStore::Get(const std::string& key, const T& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A value stored under another type reads as absent: after SetInt("k", 3), GetFloat("k", 0.5f)
    // gives 0.5, although HasKey("k") is true.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

int32_t MemoryPreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Get(key, defaultValue);
}
float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get(key, defaultValue);
}
std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}
bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPreferenceStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void MemoryPreferenceStore::Set(const std::string& key, Value value) {
    // The value is copied in, not moved, because the comparison and the assignment below still
    // need it when the key already exists.
    auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        // Returning here keeps revision_ still when the write changes nothing.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    ++revision_;
}

void MemoryPreferenceStore::ReplaceValues(Values values) {
    values_ = std::move(values);
    // Counts as a change even if the new map equals the old one; nothing is compared.
    ++revision_;
}

}  // namespace kv
