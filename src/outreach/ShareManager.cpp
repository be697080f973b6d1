// Shares the most recent test's result: a picture of the whole screen and a short boast.
#include "outreach/ShareManager.h"

#include <cstdio>

#include "core/GameEvents.h"
#include "core/Stats.h"
#include "host/text/NumberFormat.h"
#include "host/Platform.h"
#include "host/text/PrintableText.h"

// Each press of the share button starts a routine that captures the screen, writes it as a PNG
// into the cache folder and hands path, subject and text to the platform's share call. The text is
// built last, from the figures Stats holds once the picture has been written.
ShareManager::ShareManager() { Listen(GameEvents::shareButtonPressed, &ShareManager::OnShareButtonPressed); }

void ShareManager::OnShareButtonPressed() { StartRoutine(TakeSSAndShare()); }

std::string ShareManager::ShareText(float percentage, int answered, int length, const std::string& storeLink) {
    // At most one decimal is kept, so 87.5 reads "87.5" and 100 reads "100".
    const std::string share = "I got " + kv::NumberFormat::Format(percentage, "0.#") + "% correct";
    std::string text = answered < length ? share + " on the first " + std::to_string(answered) + " of " +
                                               std::to_string(length) + " notes of my Keyvora test!"
                                         : share + " in my Keyvora test!";
    if (!storeLink.empty()) text += " " + storeLink;
    return text;
}

std::string ShareManager::StoreLink() { return KEYVORA_STORE_LINK; }

kv::Routine ShareManager::TakeSSAndShare() {
    // Captures a finished frame rather than one still being drawn.
    co_await kv::EndOfFrame{};
    auto& capture = kv::Platform::Capture();
    const kv::Picture picture = capture.CaptureScreen();
    // No pixels means the capture failed. Leaving here also keeps a picture left in the cache by
    // an earlier share from being sent with the new result.
    if (picture.rgb.empty()) {
        std::fputs("keyvora: could not capture the screen to share it; nothing was shared\n", stderr);
        co_return;
    }
    const std::string path = (kv::Platform::TemporaryCachePath() / kFileName).string();
    if (!capture.WritePng(picture, path)) {
        std::fprintf(stderr, "keyvora: could not write the picture to share, %s; nothing was shared\n",
                     kv::PrintableText(path).c_str());
        co_return;
    }
    kv::Platform::Share().Share(
        {path, kSubject,
         ShareText(Stats::recentTest_percentage, Stats::RecentTestAnswered(), Stats::recentTest_length, StoreLink())});
}
