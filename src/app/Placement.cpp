// The layout as data: a table per screen of where each element sits, by its path.
#include "app/Placement.h"

#include <stdexcept>
#include <string>

namespace place {

void Apply(kv::Element& piece, std::span<const Placement> table) {
    for (const Placement& row : table) {
        kv::Element* element = piece.Find(row.path);
        if (!element)
            throw std::invalid_argument("layout of '" + piece.Path() + "': no element at '" + std::string(row.path) +
                                        "'");
        element->SetLayout(row.rect);
    }
}

}  // namespace place
