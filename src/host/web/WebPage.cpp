// The page side of the milestones and of the data folder's persistence.
#include "host/web/WebPage.h"

#include <emscripten.h>

namespace {

EM_JS_DEPS(keyvora_web_page, "$UTF8ToString");

EM_JS(void, keyvora_milestone, (const char* name), {
    const list = (globalThis.keyvoraMilestones = globalThis.keyvoraMilestones || []);
    list.push({name: UTF8ToString(name), t: performance.now()});
});

// One copy at a time: FS.syncfs must not overlap itself.
EM_JS(void, keyvora_persist_data, (), {
    const state = (Module.keyvoraPersist = Module.keyvoraPersist || {running: false, again: false, off: false});
    if (state.off) return;
    if (state.running) {
        state.again = true;
        return;
    }
    const run = () => {
        state.running = true;
        FS.syncfs(false, (error) => {
            if (error) console.warn("keyvora: could not save to the browser's storage:", error);
            state.running = false;
            if (state.again) {
                state.again = false;
                run();
            }
        });
    };
    run();
});

}  // namespace

namespace kv::WebPage {

void Milestone(const std::string& name) { keyvora_milestone(name.c_str()); }

void PersistData() { keyvora_persist_data(); }

}  // namespace kv::WebPage
