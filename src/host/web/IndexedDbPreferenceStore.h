// The preference file in the browser: written to the in-memory data folder as on the desktop, then
// copied to IndexedDB at every save, so the player's progress survives a reload or a closed tab.
#pragma once

#include "host/FilePreferenceStore.h"

namespace kv {

class IndexedDbPreferenceStore : public FilePreferenceStore {
public:
    using FilePreferenceStore::FilePreferenceStore;

    void Flush() override;
};

}  // namespace kv
