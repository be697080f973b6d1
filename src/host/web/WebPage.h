// What the app tells the page it runs in: milestones that tests and the loading benchmark read, and
// the request to keep the data folder in the browser's storage.
#pragma once

#include <string>

namespace kv::WebPage {

// Appends {name, t: performance.now()} to the page's window.keyvoraMilestones.
void Milestone(const std::string& name);
// Copies the data folder (/data, in memory) to IndexedDB, soon; writes that come while a copy runs
// are copied by one more after it. Nothing is copied in a visit whose start could not read the
// storage, so that what it holds survives.
void PersistData();

}  // namespace kv::WebPage
