// The insight overlay, opened from the statistics screen: the confusion grid and each pitch's bars over a chosen span
// on its first page, the trend of the last 30 days on its second.
#include "app/InsightScreen.h"

#include <string>

#include "app/InsightStyle.h"
#include "app/InsightTrendPage.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "music/NoteNames.h"
#include "screens/InsightManager.h"

namespace {
using insight::kAccuracyFill;
using insight::kNameSize;
using insight::kTimeFill;

// The grid and the bars share one column of the page: twelve steps of 27 points end the grid at
// 190 + 324 = 514, and the headings of the bars start at 516, so a larger cell needs a larger
// kBarsTop.
constexpr float kCell = 26;       // a grid cell's side, in points
constexpr float kCellGap = 1;     // space between grid cells, in points
constexpr float kGridLeft = 48;   // left edge of the grid's first column, in points
constexpr float kGridTop = 190;   // top edge of the grid's first row, in points
constexpr float kCountSize = 11;  // a cell's count, in points
constexpr float kRowHeight = 21;  // one pitch's row of bars, in points
constexpr float kBarsTop = 540;   // top of the first row of bars, in points
constexpr float kBarHeight = 10;  // a bar's thickness, in points; its ends are round
constexpr float kSpanWidth = 78;  // a span button's width, in points
constexpr float kSpanGap = 8;     // space between span buttons, in points
constexpr float kPageWidth = 92;  // a page button's width, in points
constexpr float kPageGap = 8;     // space between the page buttons, in points
// Both span tables are read by an index that is also cast to AnswerInsight::Span, so they must
// follow that enum's order and hold at least kSpans entries.
const char* const kSpanNames[] = {"Session", "Week", "Month", "All"};
const char* const kSpanKeys[] = {"INSIGHT.SPAN.SESSION", "INSIGHT.SPAN.WEEK", "INSIGHT.SPAN.MONTH", "INSIGHT.SPAN.ALL"};
// The same rule ties these two tables to InsightManager::Page and kPages.
const char* const kPageNames[] = {"Notes", "Trend"};
const char* const kPageKeys[] = {"INSIGHT.PAGE.NOTES", "INSIGHT.PAGE.TREND"};

// The fixed elements, below "InsightPanel"; the grid, its names and the bars follow from their rows.
constexpr place::Placement kInsightLayout[] = {
    {"Card", place::Fill()},
    {"Title", place::Box(place::kTopLeft, {16, 24}, {116, style::kTouchTarget})},
    {"Tabs", place::Box(place::kTopLeft, {136, 24}, {2 * kPageWidth + kPageGap, style::kTouchTarget})},
    {"CloseButton", place::Box(place::kTopRight, {-16, 24}, {style::kTouchTarget, style::kTouchTarget})},
    {"Span", place::TopRow(84, style::kTouchTarget, 24)},
    {"SpanFigures", place::TopRow(134, 18, 24)},
    {"Axes", place::TopRow(152, 18, 24)},
    {"Confusion",
     place::Box(place::kTopLeft, {kGridLeft, kGridTop}, {12 * (kCell + kCellGap), 12 * (kCell + kCellGap)})},
    {"RightHeading", place::Box(place::kTopLeft, {48, kBarsTop - 24}, {150, 20})},
    {"TimeHeading", place::Box(place::kTopLeft, {230, kBarsTop - 24}, {150, 20})},
};

// Inside one row of bars, below its pitch-name label.
constexpr place::Placement kBarRowLayout[] = {
    {"Right", place::Box(place::kMiddleLeft, {40, 0}, {120, kBarHeight})},
    {"Right/Fill", place::Fill()},
    {"RightText", place::Box(place::kMiddleLeft, {164, 0}, {48, kRowHeight})},
    {"Time", place::Box(place::kMiddleLeft, {222, 0}, {90, kBarHeight})},
    {"Time/Fill", place::Fill()},
    {"TimeText", place::Box(place::kMiddleLeft, {316, 0}, {56, kRowHeight})},
};

void AddName(kv::Element& parent, const std::string& name, const std::string& pitch, const kv::RectLayout& layout) {
    auto& label = style::AddLabel(parent, name, kNameSize, true);
    label.SetText(pitch);
    label.SetLayout(layout);
}

// Builds a row per pitch asked with a cell per pitch answered, and stores each cell and its count
// in the manager under [asked][answered], so right answers lie on the diagonal. The axis names
// hang on the panel rather than the grid, so they are placed in panel points while rows and cells
// are placed within their parents.
void AddGrid(kv::Element& panel, InsightManager& manager) {
    auto& grid = panel.AddChild<kv::Element>("Confusion");
    const auto& names = ChromaticNames();
    for (int asked = 0; asked < InsightManager::kPitches; ++asked) {
        // The grid is square, so one index serves both axes: index 2 gives a row top of 190 + 54 =
        // 244 and a column left edge of 48 + 54 = 102.
        const float top = kGridTop + static_cast<float>(asked) * (kCell + kCellGap);
        const float left = kGridLeft + static_cast<float>(asked) * (kCell + kCellGap);
        // The prefixes keep a pitch's two names apart, as both labels are children of the panel.
        AddName(panel, "Asked" + names[asked], names[asked], place::Box(place::kTopLeft, {16, top}, {30, kCell}));
        AddName(panel, "Answered" + names[asked], names[asked],
                place::Box(place::kTopLeft, {left, kGridTop - 18}, {kCell, 16}));
        auto& row = grid.AddChild<kv::Element>(names[asked]);
        // The row sits inside the grid, so the grid's own top comes off again: 244 - 190 = 54 for
        // index 2.
        row.SetLayout(place::TopRow(top - kGridTop, kCell));
        for (int answered = 0; answered < InsightManager::kPitches; ++answered) {
            auto& cell = style::AddSurface(row, names[answered], style::kSurfaceFaint, 3);
            cell.SetLayout(
                place::Box(place::kTopLeft, {static_cast<float>(answered) * (kCell + kCellGap), 0}, {kCell, kCell}));
            auto& count = style::AddLabel(cell, "Count", kCountSize);
            count.SetLayout(place::Fill());
            manager.cells[asked][answered] = &cell;
            manager.counts[asked][answered] = &count;
        }
    }
}

// Adds a faint track with a coloured fill inside it and returns the fill, since its amount is what
// shows the value while the track keeps its length. Both get their rects later from kBarRowLayout;
// the radius of half the height is what rounds the ends.
kv::Image& AddBar(kv::Element& row, const char* name, const kv::Color& color) {
    auto& track = style::AddSurface(row, name, style::kSurfaceFaint, kBarHeight / 2);
    auto& fill = style::AddSurface(track, "Fill", color, kBarHeight / 2);
    fill.SetFillMethod(kv::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    return fill;
}

kv::Label& AddFigure(kv::Element& row, const char* name) {
    auto& figure = style::AddLabel(row, name, kNameSize);
    figure.SetAlign(kv::Label::Align::Right);
    return figure;
}

// Each row is the pitch's name label itself, with the two bars and two figures as its children, so
// a single rect moves the whole line. The manager's four arrays are filled under the pitch's index
// in ChromaticNames, the same one the grid uses.
void AddBars(kv::Element& panel, InsightManager& manager) {
    auto& bars = panel.AddChild<kv::Element>("Pitches");
    const auto& names = ChromaticNames();
    for (int i = 0; i < InsightManager::kPitches; ++i) {
        auto& row = style::AddLabel(bars, names[i], kNameSize, true);
        row.SetText(names[i]);
        row.SetAlign(kv::Label::Align::Left);
        manager.accuracyBars[i] = &AddBar(row, "Right", kAccuracyFill);
        manager.accuracyTexts[i] = &AddFigure(row, "RightText");
        manager.timeBars[i] = &AddBar(row, "Time", kTimeFill);
        manager.timeTexts[i] = &AddFigure(row, "TimeText");
        // The table finds elements by their path below the row, so the bars, fills and figures
        // have to exist by now.
        place::Apply(row, kBarRowLayout);
        row.SetLayout(
            place::Box(place::kTopLeft, {16, kBarsTop + static_cast<float>(i) * kRowHeight}, {368, kRowHeight}));
    }
}

void AddPages(kv::Element& panel, InsightManager& manager) {
    auto& tabs = panel.AddChild<kv::Element>("Tabs");
    for (int i = 0; i < InsightManager::kPages; ++i) {
        auto& button = style::AddButton(tabs, kPageNames[i], style::kSurface, style::kButtonRadius);
        style::AddLocalizedLabel(button, "Label", kPageKeys[i], style::kSmallSize, true)
            .SetLayout(place::Fill(4, 0, 4, 0));
        button.SetLayout(place::Box(place::kTopLeft, {static_cast<float>(i) * (kPageWidth + kPageGap), 0},
                                    {kPageWidth, style::kTouchTarget}));
        // The listener runs after the loop has ended, so it holds its own copy of the page. The
        // manager is held by reference, being a component of the panel these buttons sit in.
        const auto page = static_cast<InsightManager::Page>(i);
        button.onClick.AddListener([&manager, page] { manager.ShowPage(page); });
        manager.pageButtons[i] = &button;
    }
}

void AddSpans(kv::Element& panel, InsightManager& manager) {
    auto& spans = panel.AddChild<kv::Element>("Span");
    // Four buttons and three gaps make 336 points; a change to kSpans needs these counts changed
    // too.
    const float rowWidth = 4 * kSpanWidth + 3 * kSpanGap;
    for (int i = 0; i < InsightManager::kSpans; ++i) {
        auto& button = style::AddButton(spans, kSpanNames[i], style::kSurface, style::kButtonRadius);
        style::AddLocalizedLabel(button, "Label", kSpanKeys[i], style::kSmallSize, true)
            .SetLayout(place::Fill(4, 0, 4, 0));
        // Measured from the middle of the row to the middle of each button: -129, -43, 43 and 129.
        const float x = -rowWidth / 2 + kSpanWidth / 2 + static_cast<float>(i) * (kSpanWidth + kSpanGap);
        button.SetLayout(place::Box(place::kTopCentre, {x, 0}, {kSpanWidth, style::kTouchTarget}));
        const auto span = static_cast<AnswerInsight::Span>(i);
        button.onClick.AddListener([&manager, span] { manager.ShowSpan(span); });
        manager.spanButtons[i] = &button;
    }
}
}  // namespace

void BuildInsightScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = style::AddBlockingPanel(parts.root, screen.panel, false);
    // Created before the helpers run, because each of them writes its elements into it.
    auto& manager = panel.AddComponent<InsightManager>();
    manager.panel = &panel;
    style::AddSurface(panel, "Card", style::kCard, 0);
    style::AddLocalizedLabel(panel, "Title", "INSIGHT.TITLE", style::kBodySize, true).SetAlign(kv::Label::Align::Left);
    AddPages(panel, manager);
    auto& close = style::AddIconButton(panel, "CloseButton", style::kTouchTarget, "icons/close.svg");
    close.onClick.AddListener([&manager] { manager.Close(); });
    // The spans and everything after them make the notes page.
    const size_t firstOfNotes = panel.childCount();
    AddSpans(panel, manager);
    manager.spanFigures = &style::AddLabel(panel, "SpanFigures", kNameSize, true);
    style::AddLocalizedLabel(panel, "Axes", "INSIGHT.AXES", kNameSize).SetColor(style::kSoftText);
    AddGrid(panel, manager);
    style::AddLocalizedLabel(panel, "RightHeading", "INSIGHT.RIGHT", kNameSize).SetColor(style::kSoftText);
    style::AddLocalizedLabel(panel, "TimeHeading", "INSIGHT.TIME", kNameSize).SetColor(style::kSoftText);
    AddBars(panel, manager);
    // Takes in every panel child added since the spans, the grid's axis names one by one. It has
    // to run before the trend page is added, which would otherwise count among the notes; the
    // card, title, tabs and close button came earlier and stay out.
    for (size_t i = firstOfNotes; i < panel.childCount(); ++i) manager.notesPage.push_back(panel.child(i));
    BuildInsightTrendPage(panel, manager);
    // The grid's rows, cells and names and the rows of bars have their rects already; this places
    // the fixed elements, all of them added by now.
    place::Apply(panel, kInsightLayout);
}
