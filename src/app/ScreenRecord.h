// One screen or overlay of the app as a record: its panel, when it shows, its header, what Escape
// presses on it, its tutorial and its builder.
#pragma once

#include <optional>
#include <vector>

#include "core/GameManager.h"

struct SceneParts;

struct ScreenRecord {
    // The header strip over the screen: its title's localization key, its icon, whether it shows
    // the level under test, and whether the progress bar (a screen without progress keeps only
    // the line of text beneath it).
    struct Header {
        const char* titleKey = nullptr;
        const char* icon = nullptr;
        bool showsLevel = false;
        bool showsProgress = true;
    };
    // Builds the screen's panel and what lies on it below the root.
    using Builder = void (*)(SceneParts& parts, const ScreenRecord& screen);

    // What tests, tools and bug reports call it.
    const char* name = nullptr;
    // Its panel's path below the root.
    const char* panel = nullptr;
    // The game states it is shown in (by a fade); none for an overlay that its own manager shows.
    std::vector<GameManager::GameState> states;
    std::optional<Header> header;
    // What Escape and Android's Back press while it is on top, top-most first.
    std::vector<const char*> backButtons;
    // Whether its mode has a tutorial, which the header's help button shows over it.
    bool tutorial = false;
    Builder build = nullptr;
};
