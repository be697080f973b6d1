// The key-value store in which everything the player keeps lives.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// A string-keyed store of 32-bit integers, 32-bit floats and strings. A read of a key that is
// missing, or that holds a value of another type, gives the default passed in.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Makes every value written so far persistent (a no-op for a store kept in memory).
    virtual void Flush() = 0;
};

}  // namespace kv
