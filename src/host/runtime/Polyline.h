// A line through points, drawn with a width and a colour: the series of a chart.
#pragma once

#include <vector>

#include "host/runtime/Color.h"
#include "host/runtime/Element.h"

namespace kv {

// Points are in the rect's own space, 0..1 across and down (0,0 top-left). Each point is marked by a
// square twice the line's width, so a single point still shows.
class Polyline : public Element {
public:
    explicit Polyline(std::string name);

    Kind kind() const override { return Kind::Polyline; }

    const std::vector<Point>& points() const { return points_; }
    void SetPoints(std::vector<Point> points);
    const Color& color() const { return color_; }
    void SetColor(const Color& color);
    // Thickness of the line, in points.
    float width() const { return width_; }
    void SetWidth(float width);

    void Describe(std::ostream& out) const override;

private:
    std::vector<Point> points_;
    Color color_{1, 1, 1, 1};
    float width_ = 2;
};

}  // namespace kv
