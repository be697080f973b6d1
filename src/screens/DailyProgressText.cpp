// The daily training button's second line: today's minutes of the session's and the run of days practised.
#include "screens/DailyProgressText.h"

#include <algorithm>

#include "core/CalendarDay.h"
#include "core/GuidedPath.h"
#include "core/Settings.h"
#include "host/Platform.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"

namespace {
std::string RunText(int days) {
    if (days <= 0) return kv::Localization::Get("DAILY.MENU.NO_RUN");
    // One day has a text of its own, without a number to fill in.
    if (days == 1) return kv::Localization::Get("DAILY.MENU.RUN_ONE");
    return kv::Localization::Get("DAILY.MENU.RUN", days);
}
}  // namespace

DailyProgressText::DailyProgressText() { Listen(GameEvents::gameStateChanged, &DailyProgressText::OnGameStateChanged); }

// The cast gives null when the element is not a label, and Refresh then does nothing.
void DailyProgressText::Awake() { text = dynamic_cast<kv::Label*>(element()); }

void DailyProgressText::Start() { Refresh(); }

void DailyProgressText::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    // Practice may have been added since the line was last written, so it is read again on each
    // return to the menu.
    if (args.newState == GameManager::GameState::Menu) Refresh();
}

void DailyProgressText::Refresh() {
    if (!text) return;
    const GuidedPath path = GuidedPath::FromStored(kv::Platform::History().PathState());
    // Taken once, so the minutes and the run describe the same day even around midnight.
    const int64_t today = CalendarDay::Local(CalendarDay::NowMs());
    // Whole minutes, rounded down: 119,999 ms shows 1. The cap of 999 applies before the cast, so
    // the number fits an int.
    const auto minutes = static_cast<int>(std::min<long long>(path.PractisedOn(today) / 60000, 999));
    text->SetText(
        kv::Localization::Get("DAILY.MENU.TODAY", minutes, Settings::dailySessionMinutes, RunText(path.RunOn(today))));
}
