/*
 * Records drawing calls as a command list and works out bounds from it; painting is left to
 * whoever replays the list. Each draw or fill method appends one command, while lists of varying
 * length go into shared pools that commands address by offset and count. Quad vertex lists are the
 * exception: each is swapped whole into a numbered block. Methods that validate their input do so
 * before touching a pool, so a rejected call leaves the recording as it was. clear() empties
 * commands, pools and blocks together, since ranges and block numbers mean nothing without their
 * data.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <string>

#include "platform/Error.h"
#include "platform/display/BoundsUtil.h"
#include "platform/display/Shader.h"

namespace platform {

void QuadVertexList::grow(size_t n) {
    // Doubling keeps repeated small appends cheap, and the first term covers a large one. With
    // size 10 and capacity 16, n = 8 gives max(18, 32) = 32, and n = 100 gives max(110, 32) = 110.
    reallocate(std::max(size() + n, 2 * capacity()));
}

// The capacity must be at least size(), as the copy does not check. reserve() calls this only to
// enlarge, and grow() asks for size() + n or more.
void QuadVertexList::reallocate(size_t capacity) {
    float* fresh = std::allocator<float>().allocate(capacity);
    const size_t n = size();
    if (n) std::copy(begin_, end_, fresh);
    // Only after the copy, which reads the old buffer. release() also nulls the pointers, which is
    // why the size was saved in n beforehand.
    release();
    begin_ = fresh;
    end_ = fresh + n;
    cap_ = fresh + capacity;
}

void QuadVertexList::release() noexcept {
    // The allocator must be given the same count it allocated, and capacity() is computed from the
    // pointers, so this comes before they are reset.
    if (begin_) std::allocator<float>().deallocate(begin_, capacity());
    begin_ = end_ = cap_ = nullptr;
}

void Graphics::clear() {
    commands_.clear();
    floats_.clear();
    ints_.clear();
    capturedInputs_.clear();
    capturedParameters_.clear();
    // Blocks past vertexBlocksUsed_ are already empty. Emptied blocks stay in the vector with
    // their room, ready to be swapped out to later callers of drawQuadVertices.
    for (uint32_t i = 0; i < vertexBlocksUsed_; ++i) vertexBlocks_[i].clear();
    vertexBlocksUsed_ = 0;
}

DataRange Graphics::pushFloats(const double* values, size_t count) {
    // An offset rather than a pointer, because the pool may move when it grows. The range stays
    // valid until clear().
    DataRange r{static_cast<uint32_t>(floats_.size()), static_cast<uint32_t>(count)};
    floats_.insert(floats_.end(), values, values + count);
    return r;
}

DataRange Graphics::pushInts(const int32_t* values, size_t count) {
    DataRange r{static_cast<uint32_t>(ints_.size()), static_cast<uint32_t>(count)};
    ints_.insert(ints_.end(), values, values + count);
    return r;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    // The mask drops the top byte, so 0xFF336699 is stored as 0x336699; opacity comes from alpha
    // alone.
    commands_.emplace_back(gfx::BeginFill{color & 0xFFFFFF, alpha});
}

void Graphics::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<int32_t>& ratios,
                                 const Matrix* matrix, SpreadMethod spreadMethod,
                                 InterpolationMethod interpolationMethod, double focalPointRatio) {
    size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    gfx::BeginGradientFill cmd;
    cmd.type = type;
    cmd.colors = DataRange{static_cast<uint32_t>(ints_.size()), static_cast<uint32_t>(n)};
    for (size_t i = 0; i < n; ++i) ints_.push_back(static_cast<int32_t>(colors[i] & 0xFFFFFF));
    cmd.alphas = pushFloats(alphas.data(), n);
    // Colors and ratios share ints_, so this offset is taken after the colors are in. Three stops
    // on an empty pool put colors at 0..2 and ratios at 3..5.
    cmd.ratios = DataRange{static_cast<uint32_t>(ints_.size()), static_cast<uint32_t>(n)};
    // Out-of-range ratios are pulled to the nearest end: 300 becomes 255 and -5 becomes 0.
    for (size_t i = 0; i < n; ++i) ints_.push_back(std::clamp(ratios[i], 0, 255));
    if (matrix != nullptr) {
        cmd.matrix = *matrix;
    } else {
        // Without a matrix the gradient spans -819.2..819.2 as given.
        cmd.matrix = Matrix();
    }
    cmd.spreadMethod = spreadMethod;
    cmd.interpolationMethod = interpolationMethod;
    cmd.focalPointRatio = focalPointRatio;
    commands_.emplace_back(std::move(cmd));
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix, bool repeat,
                               bool smooth) {
    gfx::BeginBitmapFill cmd;
    cmd.bitmap = std::move(bitmap);
    if (matrix != nullptr) cmd.matrix = *matrix;
    cmd.repeat = repeat;
    cmd.smooth = smooth;
    commands_.emplace_back(std::move(cmd));
}

void Graphics::beginShaderFill(std::shared_ptr<Shader> shader, const Matrix* matrix) {
    gfx::BeginShaderFill cmd;
    // Both offsets are taken before anything is pushed, so they mark the first entry of this fill.
    // With a null shader they are still set, but no entries follow.
    cmd.inputsOffset = static_cast<uint32_t>(capturedInputs_.size());
    cmd.parametersOffset = static_cast<uint32_t>(capturedParameters_.size());
    if (shader) {
        // The shader object is shared by many fills; what counts is its state right now.
        for (const auto& in : shader->inputs()) capturedInputs_.push_back({in->input, in->filter, in->wrap});
        for (const auto& p : shader->parameters()) {
            DataRange r{static_cast<uint32_t>(floats_.size()), 0};
            p->appendValues(floats_);
            // appendValues() decides how many values it adds, so the count is read back from the
            // growth of the pool: 10 floats before and 14 after give offset 10, count 4.
            r.count = static_cast<uint32_t>(floats_.size()) - r.offset;
            capturedParameters_.push_back(r);
        }
    }
    // Moved only now, because the loops above still read through the pointer.
    cmd.shader = std::move(shader);
    if (matrix != nullptr) {
        cmd.matrix = *matrix;
        // Lets a reader tell an identity matrix that was passed in from no matrix at all.
        cmd.hasMatrix = true;
    }
    commands_.emplace_back(std::move(cmd));
}

void Graphics::endFill() {
    commands_.emplace_back(gfx::EndFill{});
}

void Graphics::lineStyle(std::optional<double> thickness, uint32_t color, double alpha) {
    commands_.emplace_back(gfx::LineStyle{thickness, color & 0xFFFFFF, alpha});
}

void Graphics::moveTo(double x, double y) {
    commands_.emplace_back(gfx::MoveTo{x, y});
}
void Graphics::lineTo(double x, double y) {
    commands_.emplace_back(gfx::LineTo{x, y});
}
void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    commands_.emplace_back(gfx::CurveTo{cx, cy, ax, ay});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    commands_.emplace_back(gfx::DrawRect{x, y, width, height});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             std::optional<double> ellipseHeight) {
    commands_.emplace_back(
        gfx::DrawRoundRect{x, y, width, height, ellipseWidth, ellipseHeight.value_or(ellipseWidth)});
}

void Graphics::drawCircle(double x, double y, double radius) {
    commands_.emplace_back(gfx::DrawCircle{x, y, radius});
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    commands_.emplace_back(gfx::DrawEllipse{x, y, width, height});
}

void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<int32_t>& indexList,
                             const std::vector<double>& uvtList, TriangleCulling culling) {
    const std::vector<int32_t>* indices = &indexList;
    const std::vector<double>* uvtData = &uvtList;
    // An odd trailing value is ignored: 7 values make 3 vertices, and only 6 are copied.
    const size_t vertexCount = vertices.size() / 2;
    if (indices != nullptr && !indices->empty()) {
        if (indices->size() % 3 != 0) {
            throw Error("Graphics.drawTriangles: " + std::to_string(indices->size()) +
                        " indices is not a whole number of triangles");
        }
        for (size_t i = 0; i < indices->size(); ++i) {
            int32_t v = (*indices)[i];
            if (v < 0 || static_cast<size_t>(v) >= vertexCount) {
                throw Error("Graphics.drawTriangles: index " + std::to_string(v) + " at " +
                            std::to_string(i) + " is outside the " + std::to_string(vertexCount) +
                            " vertices");
            }
        }
    }
    uint32_t stride = 2;
    if (uvtData != nullptr && !uvtData->empty()) {
        // Three values per vertex are recognised only by an exact match; any other sufficient
        // length is read as u, v pairs and the surplus is not copied. For 4 vertices, 12 values
        // give stride 3, 8 or 9 give stride 2, and 7 raise the error.
        if (uvtData->size() == vertexCount * 3 && vertexCount > 0) {
            stride = 3;
        } else if (uvtData->size() < vertexCount * 2) {
            throw Error("Graphics.drawTriangles: " + std::to_string(uvtData->size()) +
                        " texture coordinates for " + std::to_string(vertexCount) + " vertices");
        }
    }
    gfx::DrawTriangles cmd;
    cmd.vertices = pushFloats(vertices.data(), vertexCount * 2);
    if (indices != nullptr && !indices->empty()) cmd.indices = pushInts(indices->data(), indices->size());
    if (uvtData != nullptr && !uvtData->empty())
        cmd.uvtData = pushFloats(uvtData->data(), vertexCount * stride);
    cmd.uvtStride = stride;
    cmd.culling = culling;
    commands_.emplace_back(cmd);
}

void Graphics::drawQuads(const std::vector<double>& rects, const std::vector<int32_t>& indexList,
                         const std::vector<double>& transformList) {
    const std::vector<int32_t>* indices = &indexList;
    const std::vector<double>* transforms = &transformList;
    const size_t rectCount = rects.size() / 4;
    size_t quadCount = rectCount;
    if (indices != nullptr && !indices->empty()) {
        quadCount = indices->size();
        // bounds() later uses these numbers to index the rectangle pool without a check, so a bad
        // one must be stopped here.
        for (size_t i = 0; i < indices->size(); ++i) {
            int32_t r = (*indices)[i];
            if (r < 0 || static_cast<size_t>(r) >= rectCount) {
                throw Error("Graphics.drawQuads: index " + std::to_string(r) + " at " + std::to_string(i) +
                            " is outside the " + std::to_string(rectCount) + " rectangles");
            }
        }
    }
    uint32_t stride = 0;
    if (transforms != nullptr && !transforms->empty()) {
        // Six values per quad are tried first and may have a surplus, while the two-value form
        // must match exactly. For 4 quads, 24 or more values give stride 6, 8 give stride 2, and
        // 10 raise the error.
        if (transforms->size() >= quadCount * 6) {
            stride = 6;
        } else if (transforms->size() == quadCount * 2) {
            stride = 2;
        } else {
            throw Error("Graphics.drawQuads: " + std::to_string(transforms->size()) +
                        " transform values for " + std::to_string(quadCount) + " quads");
        }
    }
    gfx::DrawQuads cmd;
    cmd.rects = pushFloats(rects.data(), rectCount * 4);
    if (indices != nullptr && !indices->empty()) cmd.indices = pushInts(indices->data(), indices->size());
    if (stride != 0) cmd.transforms = pushFloats(transforms->data(), quadCount * stride);
    // With no transforms the stride is still stored as 6, so readers must test transforms.count
    // first, as bounds() does.
    cmd.transformStride = stride == 0 ? 6 : stride;
    cmd.quadCount = static_cast<uint32_t>(quadCount);
    commands_.emplace_back(cmd);
}

void Graphics::drawQuadVertices(QuadVertexList& vertices, const QuadVertexLayout& layout) {
    const size_t perQuad = size_t(layout.floats) * 4;
    // Fewer than 4 floats cannot hold x, y, u, v. Testing that first also keeps the modulo from
    // dividing by zero when layout.floats is 0. With 6 floats a vertex a quad takes 24, so 48
    // values are 2 quads.
    if (layout.floats < 4 || vertices.size() % perQuad != 0) {
        throw Error("Graphics.drawQuadVertices: " + std::to_string(vertices.size()) +
                    " values are not whole quads of " + std::to_string(layout.floats) + " values a vertex");
    }
    for (const auto& feed : layout.feeds) {
        // Feeds with a negative parameter are unused and skip the check. The others must start
        // after x, y, u, v and end within the vertex: with 6 floats, offset 4 takes 2 components,
        // but 3 would reach 7 and raise the error.
        if (feed.parameter >= 0 && (feed.components < 1 || feed.components > 4 || feed.offset < 4 ||
                                    feed.offset + feed.components > layout.floats)) {
            throw Error("Graphics.drawQuadVertices: values " + std::to_string(feed.offset) + ".." +
                        std::to_string(feed.offset + feed.components) + " lie outside a vertex of " +
                        std::to_string(layout.floats));
        }
    }
    // A new block is made only when all existing ones are in use; otherwise one emptied by clear()
    // is taken again.
    if (vertexBlocksUsed_ == vertexBlocks_.size()) vertexBlocks_.emplace_back();
    gfx::DrawQuadVertices cmd;
    cmd.block = vertexBlocksUsed_++;
    // Counted before the swap below, after which the caller's list no longer holds these vertices.
    cmd.quadCount = static_cast<uint32_t>(vertices.size() / perQuad);
    cmd.layout = layout;
    QuadVertexList& block = vertexBlocks_[cmd.block];
    block.swap(vertices);
    vertices.clear();
    commands_.emplace_back(cmd);
}

void Graphics::overrideBlendMode(std::optional<BlendMode> mode) {
    commands_.emplace_back(gfx::OverrideBlendMode{mode});
}

std::optional<Rectangle> Graphics::bounds() const {
    std::optional<Rectangle> r;
    const Matrix identity;
    double penX = 0, penY = 0;
    // Commands without a branch here, such as fills, line styles and blend overrides, cover no
    // area and are passed over.
    for (const GraphicsCommand& command : commands_) {
        if (auto* c = std::get_if<gfx::DrawRect>(&command)) {
            extendBounds(r, identity, Rectangle(c->x, c->y, c->width, c->height));
        } else if (auto* c = std::get_if<gfx::DrawRoundRect>(&command)) {
            extendBounds(r, identity, Rectangle(c->x, c->y, c->width, c->height));
        } else if (auto* c = std::get_if<gfx::DrawEllipse>(&command)) {
            extendBounds(r, identity, Rectangle(c->x, c->y, c->width, c->height));
        } else if (auto* c = std::get_if<gfx::DrawCircle>(&command)) {
            extendBounds(r, identity,
                         Rectangle(c->x - c->radius, c->y - c->radius, c->radius * 2, c->radius * 2));
        } else if (auto* c = std::get_if<gfx::MoveTo>(&command)) {
            // Moving the pen adds nothing by itself; its position is counted once a line or curve
            // starts from it.
            penX = c->x;
            penY = c->y;
        } else if (auto* c = std::get_if<gfx::LineTo>(&command)) {
            extendBounds(r, Point(penX, penY));
            extendBounds(r, Point(c->x, c->y));
            penX = c->x;
            penY = c->y;
        } else if (auto* c = std::get_if<gfx::CurveTo>(&command)) {
            extendBounds(r, Point(penX, penY));
            // The control point is included instead of solving for the curve's extremes, so the
            // box encloses the curve but can be larger. From (0, 0) through control (50, 100) to
            // (100, 0) it reaches y = 100, while the curve peaks at 50.
            extendBounds(r, Point(c->controlX, c->controlY));
            extendBounds(r, Point(c->anchorX, c->anchorY));
            penX = c->anchorX;
            penY = c->anchorY;
        } else if (auto* c = std::get_if<gfx::DrawTriangles>(&command)) {
            const double* v = floats(c->vertices);
            // Takes in each stored vertex, including those that no index refers to.
            for (uint32_t i = 0; i + 1 < c->vertices.count; i += 2) extendBounds(r, Point(v[i], v[i + 1]));
        } else if (auto* c = std::get_if<gfx::DrawQuads>(&command)) {
            const double* rects = floats(c->rects);
            const int32_t* idx = c->indices.count ? ints(c->indices) : nullptr;
            const double* t = c->transforms.count ? floats(c->transforms) : nullptr;
            for (uint32_t q = 0; q < c->quadCount; ++q) {
                uint32_t ri = idx ? static_cast<uint32_t>(idx[q]) : q;
                double w = rects[ri * 4 + 2], h = rects[ri * 4 + 3];
                Matrix m;
                if (t != nullptr && c->transformStride == 6) {
                    const double* k = t + q * 6;
                    m.setTo(k[0], k[1], k[2], k[3], k[4], k[5]);
                } else if (t != nullptr) {
                    m.translate(t[q * 2], t[q * 2 + 1]);
                } else {
                    // Untransformed quads lie at their source position: rectangle (32, 16, 8, 8)
                    // covers x 32..40 and y 16..24. With a transform, the rectangle's own x and y
                    // are left out and only its size counts.
                    m.translate(rects[ri * 4], rects[ri * 4 + 1]);
                }
                extendBounds(r, m, Rectangle(0, 0, w, h));
            }
        } else if (auto* c = std::get_if<gfx::DrawQuadVertices>(&command)) {
            const QuadVertexList& v = vertexBlocks_[c->block];
            // Steps one whole vertex at a time and reads its first two floats, x and y; texture
            // coordinates and shader values are skipped.
            for (size_t i = 0; i + 1 < v.size(); i += c->layout.floats)
                extendBounds(r, Point(v[i], v[i + 1]));
        }
    }
    return r;
}

}  // namespace platform
