// Each save of the preference file also reaches the browser's storage.
#include "host/web/IndexedDbPreferenceStore.h"

#include "host/AnswerHistory.h"
#include "host/web/WebPage.h"

namespace kv {

IndexedDbPreferenceStore::IndexedDbPreferenceStore(std::filesystem::path folder, AnswerHistory& history)
    : FilePreferenceStore(std::move(folder)), history_(history) {}

void IndexedDbPreferenceStore::Flush() {
    FilePreferenceStore::Flush();
    history_.Flush();
    // The whole folder is copied: the analytics file goes along.
    WebPage::PersistData();
}

}  // namespace kv
