// Names and list of the instruments.
#include "music/Instrument.h"

#include <array>

namespace {
// Ties each instrument's enum value to its name by position in one array, so the array must keep
// the order of the enum, and its size also sets the valid range and the length of the full list.
const std::array<std::string, 16>& Names() {
    static const std::array<std::string, 16> names = {"Harp",      "Clarinet",  "Piano",    "Flute", "Guitar", "Violin",
                                                      "Saxophone", "Trumpet",   "Bagpipes", "Viola", "Cello",  "Oboe",
                                                      "Sitar",     "Accordion", "Organ",    "Voice"};
    return names;
}
}  // namespace

bool IsInstrumentValue(int value) { return value >= 0 && value < static_cast<int>(Names().size()); }

const std::string& InstrumentName(Instrument instrument) {
    // The function returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    const int value = static_cast<int>(instrument);
    return IsInstrumentValue(value) ? Names()[static_cast<size_t>(value)] : none;
}

const std::vector<Instrument>& AllInstruments() {
    static const std::vector<Instrument> all = [] {
        std::vector<Instrument> list;
        // Position i becomes the instrument with value i, which keeps the list in enum order.
        for (size_t i = 0; i < Names().size(); ++i) list.push_back(static_cast<Instrument>(i));
        return list;
    }();
    return all;
}
