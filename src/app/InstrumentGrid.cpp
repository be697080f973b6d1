// A grid of one button per instrument, four to a row, each named after its instrument.
#include "app/InstrumentGrid.h"

#include "app/SceneStyle.h"

namespace {
constexpr int kColumns = 4;
constexpr float kGap = 4;  // between two cells, in points
}  // namespace

float InstrumentGridHeight(int count, float rowHeight) {
    const int rows = (count + kColumns - 1) / kColumns;
    return rows * rowHeight + (rows - 1) * kGap;
}

kv::Element& BuildInstrumentGrid(kv::Element& parent, const std::string& name,
                                 const std::vector<Instrument>& instruments, float rowHeight,
                                 const std::function<void(kv::Button&, Instrument)>& fill) {
    auto& grid = parent.AddChild<kv::Element>(name);
    for (int i = 0; i < static_cast<int>(instruments.size()); ++i) {
        auto& button = grid.AddChild<kv::Button>(InstrumentName(instruments[i]));
        button.SetSprite(style::kInstrumentFrame);
        button.SetPreserveAspect(false);
        const int column = i % kColumns, row = i / kColumns;
        // Each column takes its share of the width less the gaps; rows stack from the top.
        const float left = column / static_cast<float>(kColumns), right = (column + 1) / static_cast<float>(kColumns);
        const float top = row * (rowHeight + kGap);
        button.SetLayout({{left, 0}, {right, 0}, {kGap / 2, top}, {-kGap / 2, top + rowHeight}});
        fill(button, instruments[i]);
    }
    return grid;
}
