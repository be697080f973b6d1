// Each save of the preference file also reaches the browser's storage.
#include "host/web/IndexedDbPreferenceStore.h"

#include "host/web/WebPage.h"

namespace kv {

void IndexedDbPreferenceStore::Flush() {
    FilePreferenceStore::Flush();
    // The answers and analytics files of the same folder go along.
    WebPage::PersistData();
}

}  // namespace kv
