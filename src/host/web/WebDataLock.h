// One tab of the site owns the data folder at a time, by a Web Lock: the others show a card that
// offers to continue there, which asks the owner to save and stand down.
#pragma once

namespace kv::WebDataLock {

// Takes the data when no other tab has it and then calls keyvora_data_owned(); else shows the card
// of another tab's. A tab whose card is pressed asks the owner to stand down (keyvora_stand_down(),
// then its last copy to IndexedDB, then the lock goes) and takes the data once it is free; a tab
// that ran the app before reloads to read it afresh. Without Web Locks the tab takes the data.
void Claim();

}  // namespace kv::WebDataLock
