// A preference store kept in memory only: the headless host's, and the base of the file-backed one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "host/PreferenceStore.h"

namespace kv {

class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value>;

    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(Values values) : values_(std::move(values)) {}

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool HasKey(const std::string& key) const override;

    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    void Flush() override {}

    const Values& values() const { return values_; }

protected:
    // Grows whenever a write changes a value (its type, or its bits for a float).
    uint64_t revision() const { return revision_; }
    void ReplaceValues(Values values);

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    void Set(const std::string& key, Value value);

    Values values_;
    uint64_t revision_ = 0;
};

}  // namespace kv
