// The Web Lock on the data folder, and the message by which a tab asks the owner for it.
#include "host/web/WebDataLock.h"

#include <emscripten.h>

namespace {

// Holds the lock for as long as the promise from `hold` stays unresolved, so ownership ends only
// when `standDown` calls `owner.release`. That call comes after the awaited last save, so the next
// tab's queued request is granted only once the copy has finished or failed. `holding` drops
// first, which makes a repeated stand-down message do nothing.
EM_JS(void, keyvora_claim_data, (), {
    const name = "keyvora-data";
    const again = "keyvora-take-over";  // set across the reload of a tab that takes the data back
    const owner = {holding: false, started: false, release: null};
    const channel = "BroadcastChannel" in globalThis ? new BroadcastChannel("keyvora") : null;
    const hold = () => new Promise((release) => {
        owner.holding = true;
        owner.release = release;
        owner.started = true;
        Module.keyvoraTabCard(null);
        _keyvora_data_owned();
    });
    const standDown = async () => {
        owner.holding = false;
        _keyvora_stand_down();
        await Module.keyvoraSaves.run();
        Module.keyvoraSaves.off = true;
        owner.release();
        Module.keyvoraTabCard("WEB.TAB.STOOD_DOWN", takeOver);
    };
    const takeOver = () => {
        if (owner.started) {
            // sessionStorage belongs to this tab and outlives the reload, so the fresh page goes
            // straight to `takeOver` with `started` false.
            sessionStorage.setItem(again, "1");
            location.reload();
            return;
        }
        Module.keyvoraTabCard(null);
        if (channel) channel.postMessage({type: "stand-down"});
        navigator.locks.request(name, hold);
    };
    if (channel) channel.onmessage = (event) => {
        if (event.data && event.data.type === "stand-down" && owner.holding) standDown();
    };
    if (!navigator.locks) {
        // `holding` stays false here, so stand-down messages are ignored.
        owner.started = true;
        _keyvora_data_owned();
    } else if (sessionStorage.getItem(again)) {
        // Cleared first, so that a later ordinary reload does not take the data from another tab.
        sessionStorage.removeItem(again);
        takeOver();
    } else {
        // With `ifAvailable` the callback gets null at once when the lock is taken, instead of
        // queueing.
        navigator.locks.request(name, {ifAvailable: true}, (lock) => {
            if (lock) return hold();
            Module.keyvoraTabCard("WEB.TAB.ELSEWHERE", takeOver);
            return null;
        });
    }
});

}  // namespace

namespace kv::WebDataLock {

// WebPage::Install must have run: the script uses its card and saves.
void Claim() { keyvora_claim_data(); }

}  // namespace kv::WebDataLock
