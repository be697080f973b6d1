// Shares the most recent test's result: a picture of the whole screen and a short boast.
#pragma once

#include <string>

#include "core/ListeningComponent.h"
#include "host/runtime/Routine.h"

class ShareManager : public ListeningComponent {
public:
    // The picture's file name in the cache folder; each share replaces it.
    static constexpr const char* kFileName = "sharedimg.png";
    static constexpr const char* kSubject = "My Keyvora results!";

    ShareManager();

    // "I got 87.5% correct in my Keyvora test! " and the store link; without a link, no trailing
    // space. A test left after `answered` of its `length` notes says how far it went: "I got 100%
    // correct on the first 1 of 4 notes of my Keyvora test!".
    static std::string ShareText(float percentage, int answered, int length, const std::string& storeLink);
    // The link to the app's store page, as the build set it; empty when it set none.
    static std::string StoreLink();

private:
    void OnShareButtonPressed();
    // Waits for the end of the frame, captures it, writes the picture and opens the share sheet;
    // a capture or write that fails says so on stderr and opens nothing.
    kv::Routine TakeSSAndShare();
};
