// The page side of the milestones, of the data folder's saves and of the page's own messages.
#include "host/web/WebPage.h"

#include <emscripten.h>

namespace {

EM_JS_DEPS(keyvora_web_page, "$UTF8ToString");

EM_JS(void, keyvora_milestone, (const char* name), {
    const list = (globalThis.keyvoraMilestones = globalThis.keyvoraMilestones || []);
    list.push({name: UTF8ToString(name), t: performance.now()});
});

// The page's texts come from the app's localization table, in English.
EM_JS(void, keyvora_install_texts, (), {
    let table = null;
    Module.keyvoraText = (key) => {
        if (!table) {
            try {
                table = JSON.parse(FS.readFile("/assets/Localization.json", {encoding: "utf8"})).English || {};
            } catch (error) {
                table = {};
            }
        }
        return table[key] || key;
    };
});

// A card over the app: a text and one button (at least 48 pixels high, for a finger). The card of
// another tab's fills the page; a notice sits at its foot, lets touches beside its button through
// to the app, and goes with its button.
EM_JS(void, keyvora_install_cards, (), {
    const make = (id, whole) => {
        const card = document.createElement("div");
        card.id = id;
        card.hidden = true;
        card.setAttribute("role", whole ? "dialog" : "status");
        card.style.cssText = (whole ? "position:fixed;inset:0;background:linear-gradient(#264eb2,#0e1c54);"
                                    : "position:fixed;left:12px;right:12px;" +
                                      "bottom:calc(env(safe-area-inset-bottom,0px) + 12px);" +
                                      "background:#0e1c54f0;border-radius:16px;pointer-events:none;") +
            "z-index:10;display:none;flex-direction:column;align-items:center;justify-content:center;gap:24px;" +
            "padding:24px;box-sizing:border-box;color:#fff;text-align:center;touch-action:manipulation;" +
            "font:18px/1.4 system-ui,-apple-system,'Segoe UI',Roboto,sans-serif;user-select:none;";
        const text = document.createElement("p");
        text.style.cssText = "margin:0;max-width:22em;text-wrap:balance;";
        const button = document.createElement("button");
        button.style.cssText = "min-height:48px;min-width:160px;padding:0 24px;border:0;border-radius:24px;" +
            "background:#fff;color:#1c3f9e;font:600 18px system-ui,-apple-system,'Segoe UI',Roboto,sans-serif;" +
            "pointer-events:auto;";
        card.append(text, button);
        document.body.append(card);
        return (textKey, buttonKey, pressed) => {
            card.hidden = !textKey;
            card.style.display = textKey ? "flex" : "none";
            if (!textKey) return;
            text.textContent = Module.keyvoraText(textKey);
            button.textContent = Module.keyvoraText(buttonKey);
            button.onclick = () => pressed();
        };
    };
    const tabCard = make("keyvora-tab-card", true);
    Module.keyvoraTabCard = (textKey, pressed) => tabCard(textKey, "WEB.TAB.CONTINUE_HERE", pressed);
    const notice = make("keyvora-notice", false);
    const told = new Set();
    Module.keyvoraNotice = (key) => {
        if (told.has(key)) return;
        told.add(key);
        notice(key, "WEB.NOTICE.OK", () => notice(null));
    };
});

// The saves of the data folder. A save writes the stores when they were asked for (the app's files
// in memory), then copies the folder to IndexedDB. FS.syncfs must not overlap itself, so a copy
// waits for the one that runs. `off` stops every save (the start could not read the storage, or
// another tab has the data).
EM_JS(void, keyvora_install_saves, (), {
    const saves = {timer: null, last: -Infinity, stores: false, saving: false, running: null, off: false,
                   interval: 1000};
    Module.keyvoraSaves = saves;
    const copy = () => new Promise((done) => {
        FS.syncfs(false, (error) => {
            if (error) {
                console.warn("keyvora: could not save to the browser's storage:", error);
                Module.keyvoraNotice("WEB.STORAGE.WRITE_FAILED");
            }
            done(!error);
        });
    });
    // Resolves once the folder as it is now is in IndexedDB (true) or could not be (false).
    saves.copy = async () => {
        while (saves.running) await saves.running;
        if (saves.off) return false;
        saves.running = copy();
        const kept = await saves.running;
        saves.running = null;
        return kept;
    };
    saves.run = () => {
        clearTimeout(saves.timer);
        saves.timer = null;
        saves.last = performance.now();
        if (saves.stores && !saves.off) {
            saves.saving = true;
            _keyvora_save_stores();
            saves.saving = false;
        }
        saves.stores = false;
        return saves.copy();
    };
    saves.soon = (stores) => {
        if (stores) saves.stores = true;
        else if (saves.saving) return;  // the copy follows the stores' own save
        if (saves.off || saves.timer !== null) return;
        saves.timer = setTimeout(saves.run, Math.max(0, saves.last + saves.interval - performance.now()));
    };
    // A page that goes away saves what is owed; that copy may not finish, the earlier ones have.
    addEventListener("pagehide", () => { if (saves.timer !== null) saves.run(); });
});

EM_JS(void, keyvora_save_soon, (int stores), { Module.keyvoraSaves.soon(stores !== 0); });

EM_JS(void, keyvora_save_now, (), { Module.keyvoraSaves.run(); });

EM_JS(void, keyvora_keep_storage, (), {
    if (Module.keyvoraKeepAsked || !navigator.storage || !navigator.storage.persist) return;
    Module.keyvoraKeepAsked = true;
    navigator.storage.persist().then((kept) => {
        if (!kept) console.info("keyvora: the browser may clear this site's storage when space runs short");
    });
});

}  // namespace

namespace kv::WebPage {

void Install() {
    keyvora_install_texts();
    keyvora_install_cards();
    keyvora_install_saves();
}

void Milestone(const std::string& name) { keyvora_milestone(name.c_str()); }

void PersistData() { keyvora_save_soon(0); }

void SaveSoon() { keyvora_save_soon(1); }

void SaveNow() { keyvora_save_now(); }

void KeepStorage() { keyvora_keep_storage(); }

}  // namespace kv::WebPage
