// Convex clipping and fan triangulation for the renderer's shapes.
#include "host/sdl/Mesh.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

MeshVertex Lerp(const MeshVertex& p, const MeshVertex& q, float t) {
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

constexpr float kPi = 3.14159265358979f;

// Direction at `angle` radians clockwise from twelve o'clock, on a screen whose y grows downwards.
Point Direction(float angle) { return {std::sin(angle), -std::cos(angle)}; }

}  // namespace

MeshPolygon Mesh::ClipHalfPlane(const MeshPolygon& polygon, float nx, float ny, float d) {
    MeshPolygon out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const MeshVertex& p = polygon[i];
        const MeshVertex& q = polygon[(i + 1) % n];
        const float dp = nx * p.x + ny * p.y - d;
        const float dq = nx * q.x + ny * q.y - d;
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) out.push_back(Lerp(p, q, dp / (dp - dq)));
    }
    return out.size() >= 3 ? out : MeshPolygon{};
}

std::vector<MeshPolygon> Mesh::ClipToFill(const MeshPolygon& polygon, const Rect& rect, Image::FillMethod method,
                                          float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == Image::FillMethod::None || amount >= 1.0f) return {polygon};
    if (amount <= 0.0f) return {};
    switch (method) {
        case Image::FillMethod::Horizontal:
            return {ClipHalfPlane(polygon, -1, 0, -(rect.x + rect.width * amount))};
        case Image::FillMethod::Vertical:
            return {ClipHalfPlane(polygon, 0, 1, rect.y + rect.height * (1 - amount))};
        default:
            break;
    }
    // Radial: the swept wedge, cut into pieces of at most a quarter turn so each is convex.
    std::vector<MeshPolygon> pieces;
    const Point c = rect.Center();
    const float sweep = amount * 2 * kPi;
    for (float start = 0; start < sweep; start += kPi / 2) {
        const float end = std::min(start + kPi / 2, sweep);
        const Point d0 = Direction(start), d1 = Direction(end);
        // Clockwise of d0: cross(d0, p - c) >= 0; anticlockwise of d1: cross(p - c, d1) >= 0.
        MeshPolygon piece = ClipHalfPlane(polygon, -d0.y, d0.x, -d0.y * c.x + d0.x * c.y);
        if (!piece.empty()) piece = ClipHalfPlane(piece, d1.y, -d1.x, d1.y * c.x - d1.x * c.y);
        if (!piece.empty()) pieces.push_back(std::move(piece));
    }
    return pieces;
}

MeshPolygon Mesh::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    return {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
}

void Mesh::Add(const MeshPolygon& polygon) {
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        vertices_.push_back(polygon[0]);
        vertices_.push_back(polygon[i]);
        vertices_.push_back(polygon[i + 1]);
    }
}

void Mesh::Add(const std::vector<MeshPolygon>& polygons) {
    for (const auto& p : polygons) Add(p);
}

void Mesh::Draw(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2D& transform, const Color& color) const {
    if (vertices_.empty() || color.a <= 0) return;
    const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    // Unrotated shapes land on whole pixels: pieces that meet then share their edge exactly, where
    // SDL's software rasteriser would leave a one-pixel gap between fractional edges.
    const bool snap = !transform.Rotates();
    std::vector<SDL_Vertex> out;
    out.reserve(vertices_.size());
    for (const MeshVertex& v : vertices_) {
        Point p = transform.Apply({v.x, v.y});
        if (snap) p = {std::round(p.x), std::round(p.y)};
        out.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{v.u, v.v}});
    }
    SDL_RenderGeometry(renderer, texture, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

}  // namespace kv
