// The preference file in the browser: written to the in-memory data folder as on the desktop, then
// copied to IndexedDB after every save (within about a second, WebPage::PersistData), so the
// player's progress survives a reload or a closed tab.
#pragma once

#include "host/storage/FilePreferenceStore.h"

namespace kv {

class AnswerHistory;

class IndexedDbPreferenceStore : public FilePreferenceStore {
public:
    // The answer history of the same folder is flushed at each save too, so that the copy holds it.
    IndexedDbPreferenceStore(std::filesystem::path folder, AnswerHistory& history);

    void Flush() override;

private:
    AnswerHistory& history_;
};

}  // namespace kv
