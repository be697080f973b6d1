// Polyline properties; every visible change marks the scene for redrawing.
#include "host/runtime/Polyline.h"

#include <algorithm>

#include "host/runtime/DumpFormat.h"

namespace kv {

// Holds the points, colour and width of a line and writes them to the dump.
Polyline::Polyline(std::string name) : Element(std::move(name)) {}

void Polyline::SetPoints(std::vector<Point> points) {
    const auto same = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
    // The four-iterator form also compares lengths, so an added or removed point counts as a
    // change. An equal list returns before MarkChanged and asks for no redraw.
    if (std::equal(points.begin(), points.end(), points_.begin(), points_.end(), same)) return;
    points_ = std::move(points);
    MarkChanged();
}
void Polyline::SetColor(const Color& color) { AssignVisible(color_, color); }
// A negative width is stored as 0.
void Polyline::SetWidth(float width) { AssignVisible(width_, std::max(width, 0.0f)); }

void Polyline::Describe(std::ostream& out) const {
    Element::Describe(out);
    out << " color=" << color_.Hex() << " width=" << DumpNumber(width_) << " points=";
    for (size_t i = 0; i < points_.size(); ++i)
        out << (i > 0 ? ";" : "") << DumpNumber(points_[i].x) << "," << DumpNumber(points_[i].y);
}

}  // namespace kv
