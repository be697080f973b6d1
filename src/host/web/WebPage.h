// What the app tells the page it runs in: milestones that tests and the loading benchmark read, the
// saves of the data folder to the browser's storage, and what the page itself tells the player.
#pragma once

#include <string>

namespace kv::WebPage {

// Sets up the page's side (saves, notices, the card of another tab's); once, before the app starts.
void Install();
// Appends {name, t: performance.now()} to the page's window.keyvoraMilestones.
void Milestone(const std::string& name);
// Copies the data folder (/data, in memory) to IndexedDB soon: at most one copy a second, the first
// of a quiet spell at once; writes that come while a copy runs are copied by one more after it.
// Nothing is copied in a visit whose start could not read the storage, so that what it holds
// survives, nor once another tab has the data.
void PersistData();
// Saves the stores (the saver StartWebApp was given) soon, then copies the folder, on the same
// schedule: after each answer and each change of a setting, so that a reload or a crash keeps them.
void SaveSoon();
// Saves what is owed and copies the folder at once (the page is being hidden, and may be
// discarded without another word).
void SaveNow();
// Asks the browser, once a visit, to keep the storage rather than clear it when space runs short.
void KeepStorage();

}  // namespace kv::WebPage
