// Fuzzes the preference file's reader: any bytes are either refused or read into values that
// write back to a text that reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/storage/FilePreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kv::FilePreferenceStore;
    const std::string text(reinterpret_cast<const char*>(data), size);
    FilePreferenceStore::Values values;
    std::string reason;
    if (!FilePreferenceStore::Parse(text, values, reason)) {
        if (reason.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = FilePreferenceStore::Serialize(values);
    FilePreferenceStore::Values again;
    if (!FilePreferenceStore::Parse(written, again, reason)) __builtin_trap();
    if (FilePreferenceStore::Serialize(again) != written) __builtin_trap();
    return 0;
}
