// Triangles in canvas points with texture coordinates, clipped to an image's fill and drawn
// through SDL_RenderGeometry, so rotation and fill amount work the same for every shape.
#pragma once

#include <vector>

#include <SDL.h>

#include "host/runtime/Color.h"
#include "host/runtime/Element.h"
#include "host/runtime/Image.h"
#include "host/sdl/Affine2D.h"

namespace kv {

struct MeshVertex {
    float x = 0, y = 0;  // canvas points
    float u = 0, v = 0;  // texture coordinates 0-1
};

// A convex polygon, vertices in order.
using MeshPolygon = std::vector<MeshVertex>;

class Mesh {
public:
    // The part of a convex polygon that the fill keeps: Horizontal from the left, Vertical from
    // the bottom, Radial clockwise from twelve o'clock around the rect's centre.
    static std::vector<MeshPolygon> ClipToFill(const MeshPolygon& polygon, const Rect& rect, Image::FillMethod method,
                                               float amount);
    // The part of a convex polygon where nx * x + ny * y >= d (texture coordinates interpolated).
    static MeshPolygon ClipHalfPlane(const MeshPolygon& polygon, float nx, float ny, float d);

    // An axis-aligned quad.
    static MeshPolygon Quad(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1,
                            float v1 = 1);

    void Add(const MeshPolygon& polygon);
    void Add(const std::vector<MeshPolygon>& polygons);
    bool Empty() const { return vertices_.empty(); }
    // Draws the triangles through the transform, textured (or plain for null), in one colour.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2D& transform, const Color& color) const;

private:
    std::vector<MeshVertex> vertices_;  // three per triangle
};

}  // namespace kv
