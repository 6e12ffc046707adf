/*
 * Gathers meshes and quads into shared vertex, uv and index lists and draws them with one bitmap
 * fill. Both ways of adding shift their indices by the vertices already held. addTriangles appends
 * at the ends of the lists while addQuad writes at the stored positions, so mixing them needs each
 * mesh to bring two uv values per vertex.
 */
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/display/Sprite.h"

namespace flixel::graphics::tile {

math::FlxPointPtr FlxDrawTrianglesItem::point = math::FlxPoint::make();
math::FlxRectPtr FlxDrawTrianglesItem::rect = std::make_shared<math::FlxRect>();

namespace {

// Overwrites in place when the index exists; otherwise the list grows just far enough to hold it,
// with zeros in any gap.
template <typename T>
void writeAt(std::vector<T>& list, size_t index, T value) {
    if (index >= list.size()) list.resize(index + 1);
    list[index] = value;
}

// Turns a multiplier into a byte, rounding halves up: 0.5 gives 128, while 1.5 is held at 255 and
// negative values at 0.
int32_t channel(double value) {
    return static_cast<int32_t>(std::clamp(std::floor(value * 255 + 0.5), 0.0, 255.0));
}

}  // namespace

FlxDrawTrianglesItem::~FlxDrawTrianglesItem() {
    if (bounds) bounds->put();
}

void FlxDrawTrianglesItem::reset() {
    FlxDrawBaseItem::reset();
    nextTyped = nullptr;
    vertices.clear();
    indices.clear();
    uvtData.clear();
    colors.clear();
    // The positions go back to zero together with the lists; a stale one would make addQuad write
    // past a run of zero vertices.
    verticesPosition = 0;
    indicesPosition = 0;
    colorsPosition = 0;
}

void FlxDrawTrianglesItem::dispose() {
    FlxDrawBaseItem::dispose();
    nextTyped = nullptr;
    vertices = {};
    indices = {};
    uvtData = {};
    colors = {};
    // Handed back rather than dropped, so the pool does not lose it.
    if (bounds) bounds->put();
    // Null keeps the destructor from handing the same rectangle back twice. addTriangles writes
    // through bounds, so a disposed batch must not be given meshes.
    bounds = nullptr;
}

void FlxDrawTrianglesItem::render(FlxCamera& camera) {
    if (!FlxG::renderTile || get_numTriangles() <= 0 || !graphics) return;
    platform::Graphics& g = camera.canvas->graphics;
    g.beginBitmapFill(graphics->bitmap, nullptr, true, camera.antialiasing || antialiasing);
    // With no culling, quads mirrored by a negative scale still show although their winding is
    // reversed.
    g.drawTriangles(vertices, indices, uvtData, platform::TriangleCulling::NONE);
    g.endFill();
    ++drawCalls;
}

void FlxDrawTrianglesItem::addQuad(const frames::FlxFrame& frame, const platform::Matrix& m,
                                   const platform::ColorTransform* transform) {
    const size_t v = static_cast<size_t>(verticesPosition);
    const size_t i = static_cast<size_t>(indicesPosition);
    const size_t p = static_cast<size_t>(colorsPosition);
    // Read before the writes below, because the count comes from the size of the vertex list.
    const int32_t n = get_numVertices();
    const double w = frame.get_frame()->width;
    const double h = frame.get_frame()->height;
    const math::FlxRect& uv = *frame.get_uv();
    const double local[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The uv rectangle's width and height are used as the right and bottom edges, not as sizes:
    // the right half of a bitmap has x 0.5 and width 1.
    const double uvs[4][2] = {{uv.x, uv.y}, {uv.width, uv.y}, {uv.width, uv.height}, {uv.x, uv.height}};
    for (size_t k = 0; k < 4; ++k) {
        const double x = local[k][0], y = local[k][1];
        writeAt(vertices, v + 2 * k, m.a * x + m.c * y + m.tx);
        writeAt(vertices, v + 2 * k + 1, m.b * x + m.d * y + m.ty);
        writeAt(uvtData, v + 2 * k, uvs[k][0]);
        writeAt(uvtData, v + 2 * k + 1, uvs[k][1]);
    }
    // Two triangles share the diagonal from top-left to bottom-right; with 4 vertices already held
    // the indices are 4, 5, 6 and 6, 7, 4.
    const int32_t quad[6] = {n, n + 1, n + 2, n + 2, n + 3, n};
    for (size_t k = 0; k < 6; ++k) writeAt(indices, i + k, quad[k]);
    if (colored) {
        const double r = transform ? transform->redMultiplier : 1.0;
        const double gr = transform ? transform->greenMultiplier : 1.0;
        const double b = transform ? transform->blueMultiplier : 1.0;
        const double a = transform ? transform->alphaMultiplier : 1.0;
        // Packed as ARGB: alpha 0.5 with full red and green and no blue gives 0x80FFFF00. The
        // shifts are done unsigned because an alpha of 128 or more reaches the top bit.
        const uint32_t argb = (static_cast<uint32_t>(channel(a)) << 24) |
                              (static_cast<uint32_t>(channel(r)) << 16) |
                              (static_cast<uint32_t>(channel(gr)) << 8) | static_cast<uint32_t>(channel(b));
        for (size_t k = 0; k < 4; ++k) writeAt(colors, p + k, static_cast<int32_t>(argb));
        colorsPosition += 4;
    }
    verticesPosition += 8;
    indicesPosition += 6;
}

// Vertices are appended first, since the visibility test needs their bounding box; the rest of the
// mesh follows only if that box meets the camera's.
void FlxDrawTrianglesItem::addTriangles(const std::vector<double>& meshVertices,
                                        const std::vector<int32_t>& meshIndices,
                                        const std::vector<double>& meshUvt,
                                        const std::vector<int32_t>* meshColors,
                                        const math::FlxPointPtr& positionArg,
                                        const math::FlxRectPtr& boundsArg) {
    math::FlxPointPtr position = positionArg;
    if (!position) {
        // The scratch point and rectangle are shared by all batches, so their values are set anew
        // on each call that falls back on them.
        position = point;
        position->set(0, 0);
    }
    math::FlxRectPtr cameraBounds = boundsArg;
    if (!cameraBounds) {
        cameraBounds = rect;
        cameraBounds->set(0, 0, FlxG::width, FlxG::height);
    }
    // An odd trailing value is dropped: 7 values give L = 6 and N = 3 vertices.
    const size_t L = meshVertices.size() & ~static_cast<size_t>(1);
    const size_t N = L / 2;
    const size_t VL = vertices.size(), IL = indices.size(), UL = uvtData.size(), CL = colors.size();
    const int32_t B = get_numVertices();
    const double px = position->get_x(), py = position->get_y();
    vertices.resize(VL + L);
    for (size_t j = 0; j < L; j += 2) {
        const double x = px + meshVertices[j], y = py + meshVertices[j + 1];
        vertices[VL + j] = x;
        vertices[VL + j + 1] = y;
        // The first vertex restarts the box at zero size, so nothing of the previous mesh's box
        // remains.
        if (j == 0)
            bounds->set(x, y, 0, 0);
        else
            inflateBounds(*bounds, x, y);
    }
    const math::FlxRect& c = *cameraBounds;
    // The comparisons are strict, so a box that merely touches an edge is out: with a camera from
    // 0 to 640, a mesh starting at x = 640 is dropped. An empty mesh is ruled out first, as bounds
    // would still describe the one before.
    const bool visible = L > 0 && bounds->x + bounds->width > c.x && bounds->x < c.x + c.width &&
                         bounds->y + bounds->height > c.y && bounds->y < c.y + c.height;
    if (visible) {
        if (uvtData.size() < UL + meshUvt.size()) uvtData.resize(UL + meshUvt.size());
        std::copy(meshUvt.begin(), meshUvt.end(), uvtData.begin() + static_cast<std::ptrdiff_t>(UL));
        indices.resize(IL + meshIndices.size());
        // Mesh indices count from the mesh's own first vertex: with 4 vertices held before, index
        // 2 becomes 6.
        for (size_t k = 0; k < meshIndices.size(); ++k) indices[IL + k] = meshIndices[k] + B;
        if (colored) {
            // One colour per vertex; a short list is padded with opaque white.
            colors.resize(CL + N, static_cast<int32_t>(0xFFFFFFFFu));
            if (meshColors)
                for (size_t k = 0; k < N && k < meshColors->size(); ++k) colors[CL + k] = (*meshColors)[k];
            colorsPosition += static_cast<int32_t>(N);
        }
        verticesPosition += static_cast<int32_t>(L);
        indicesPosition += static_cast<int32_t>(meshIndices.size());
    } else {
        // Cutting the vertices back undoes the append; the other lists and the positions were not
        // touched yet.
        vertices.resize(VL);
    }
    position->putWeak();
    cameraBounds->putWeak();
}

// Moving the left or top edge widens the box first, which keeps the opposite edge in place: x 10
// and width 5 stretched to 4 give x 4 and width 11, still ending at 15.
math::FlxRect& FlxDrawTrianglesItem::inflateBounds(math::FlxRect& b, double x, double y) {
    if (x < b.x) {
        b.width += b.x - x;
        b.x = x;
    }
    if (y < b.y) {
        b.height += b.y - y;
        b.y = y;
    }
    if (x > b.x + b.width) b.width = x - b.x;
    if (y > b.y + b.height) b.height = y - b.y;
    return b;
}

}  // namespace flixel::graphics::tile
