/*
 * Draws a display tree into the current GL context, back to front. render sets up the frame and
 * walks the stage; renderObject combines each object's state with its parent's, and replay turns
 * recorded drawing commands into triangles. Solid fills collect in a batch in stage pixels while
 * gradient, bitmap and shader fills are drawn at once, so code that draws directly or changes
 * clipping calls flushSolid first to keep the painting order. Vertex and index data stream through
 * buffers that are rotated once a frame, and the scratch lists are shared, so their contents last
 * only until the next shape.
 */
#include "platform/gl/Renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <variant>

#include "platform/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/GraphicsShader.h"
#include "platform/display/Stage.h"
#include "platform/gl/BuiltinShaders.h"
#include "platform/gl/ColorMath.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlResources.h"
#include "platform/gl/GradientRamp.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/Tessellator.h"
#include "platform/gl/TextureCache.h"
#include "platform/text/TextField.h"

namespace platform::gl {

namespace {

// Ids start at 1, so the 0 in a program that was never built matches no renderer.
std::atomic<uint64_t> nextContextId{1};

// What one object is drawn with, already combined with its ancestors' values. renderObject makes a
// new one for each object, so a child's state does not leak into its siblings. The defaults serve
// as the root: identity matrix, full alpha, normal blending.
struct DrawState {
    Matrix matrix;  // object space to stage pixels
    ColorTransform colorTransform;
    double alpha = 1;
    BlendMode blend = BlendMode::NORMAL;
};

enum class FillKind { None, Solid, Gradient, Bitmap, Shader };

// The fill in force during a replay. The pointer matching kind is set and the others stay null.
// They point into the command list of the Graphics being replayed, so a Fill must not outlive that
// replay.
struct Fill {
    FillKind kind = FillKind::None;
    const gfx::BeginFill* solid = nullptr;
    const gfx::BeginGradientFill* gradient = nullptr;
    const gfx::BeginBitmapFill* bitmap = nullptr;
    const gfx::BeginShaderFill* shader = nullptr;
};

}  // namespace

struct Renderer::Impl {
    // Declared before textures, whose initialiser reads it: members are initialised in declaration
    // order.
    uint64_t context = nextContextId++;
    bool initialised = false;
    int32_t drawCalls = 0;
    int32_t width = 0, height = 0;
    float projection[16] = {};

    uint32_t enabledAttributes = 0;
    // The mode GL is set to, or empty when that is unknown, as at the start of a frame.
    std::optional<BlendMode> currentBlend;

    TextureCache textures{context};
    ShaderPrograms programs;
    std::unique_ptr<GraphicsShader> defaultShader;
    GlProgram solidProgram;
    GLint solidPosition = -1, solidColor = -1, solidMatrix = -1;
    GlProgram gradientProgram;
    GLint gradientPosition = -1, gradientCoord = -1, gradientMatrix = -1, gradientRamp = -1,
          gradientType = -1, gradientSpread = -1;
    GLuint rampTexture = 0;

    // Modes that read the destination (readsDestination) draw through a variant of the fill's
    // program that samples a copy of the framebuffer, taken just before the batch.
    struct ReadingVariant {
        GlProgram program;
        // tried limits building to one attempt, so a variant that fails is reported once and not
        // compiled again on later draws.
        bool tried = false, failed = false;
        GLint matrix = -1, ramp = -1, type = -1, spread = -1;
        DestinationUniforms destination;
    };
    ReadingVariant solidReading, gradientReading;
    GLuint destinationTexture = 0;
    int32_t destinationWidth = 0, destinationHeight = 0;

    // How many stencil clips are in force; scissor clips are not counted. A pixel is inside them
    // all when the low seven stencil bits hold this number.
    int clipDepth = 0;
    // Axis-aligned clips use the scissor box; each entry keeps the box to restore on pop.
    struct ScissorBox {
        int32_t x0, y0, x1, y1;  // stage pixels, x1/y1 exclusive
    };
    struct ClipEntry {
        bool scissor;
        bool hadScissor;
        ScissorBox previous;
    };
    std::vector<ClipEntry> clipStack;
    bool scissorOn = false;
    ScissorBox scissorBox{0, 0, 0, 0};

    // Scratch lists, kept between frames.
    std::vector<double> triangles, outline, path;
    std::vector<size_t> subpaths;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    std::vector<float> solidBatch;  // x, y, r, g, b, a per vertex, stage space
    // The mode shared by everything now in solidBatch; a shape with another mode makes the batch
    // flush first.
    BlendMode solidBlend = BlendMode::NORMAL;
    ShaderUniformScratch uniformScratch;
    std::vector<uint8_t> ramp;
    // A reusable one-element input list for drawing a bitmap through the default shader. Its
    // bitmap is released after each draw.
    std::vector<gfx::CapturedInput> singleInput{1};

    // This body runs before the members are destroyed, so the names that the programs release in
    // their own destructors already find the context gone and are not queued.
    ~Impl() {
        // The context may already be gone: forget it, so names released later are dropped.
        forgetGlContext(context);
    }

    // Buffer mapping with fences: core from GL 3.2, or the two extensions.
    static bool canMapAndFence() {
        int major = 0, minor = 0;
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // "4.6.0" followed by other text parses as 4 and 6 and passes; 2.1 goes on to the
        // extension check. A string that does not start with a number also falls through to it.
        if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
            (major > 3 || (major == 3 && minor >= 2)))
            return true;
        // Contexts with only the core profile return null here, hence the check before searching.
        const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return ext != nullptr && std::strstr(ext, "GL_ARB_map_buffer_range") != nullptr &&
               std::strstr(ext, "GL_ARB_sync") != nullptr;
    }

    void init() {
        // Comes first: names released for a context that is not registered are dropped rather than
        // queued for deletion.
        registerGlContext(context);
        const bool canMap = canMapAndFence();
        // The sizes are the least a store is given, 1 MiB for vertices and 256 KiB for indices. No
        // storage is allocated until the first reserve.
        vbo.create(GL_ARRAY_BUFFER, 1 << 20, canMap);
        ibo.create(GL_ELEMENT_ARRAY_BUFFER, 1 << 18, canMap);
        solidProgram.build(context, kSolidVertex, kSolidFragment, "aPosition", "the solid fill");
        solidPosition = solidProgram.attribute("aPosition");
        solidColor = solidProgram.attribute("aColor");
        solidMatrix = solidProgram.uniform("uMatrix");
        gradientProgram.build(context, kGradientVertex, kGradientFragment, "aPosition", "the gradient fill");
        gradientPosition = gradientProgram.attribute("aPosition");
        gradientCoord = gradientProgram.attribute("aGradient");
        gradientMatrix = gradientProgram.uniform("uMatrix");
        gradientRamp = gradientProgram.uniform("uRamp");
        gradientType = gradientProgram.uniform("uType");
        gradientSpread = gradientProgram.uniform("uSpread");
        glGenTextures(1, &rampTexture);
        glBindTexture(GL_TEXTURE_2D, rampTexture);
        // Neither filter uses mipmaps, so the texture is complete with its single level. Clamping
        // keeps both ends of the ramp from mixing with each other.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Only the storage is made here; drawGradient writes the 256 texels anew for each gradient
        // it draws.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        defaultShader = std::make_unique<GraphicsShader>();
        ramp.resize(256 * 4);
        initialised = true;
    }

    // ---- buffers and state ----

    // Streamed vertex and index data, in a ring of three stores, one a frame. A frame maps its
    // store unsynchronised after waiting on the fence the store's last frame left (long passed,
    // as a rule), so the driver neither copies nor stalls, and a store is re-specified only when a
    // frame needs more room than it has. Re-specifying every frame to orphan the old store leaves
    // the old stores to the driver, and some drivers never give them back.
    struct StreamBuffer {
        static constexpr int kStores = 3;
        GLenum target = GL_ARRAY_BUFFER;
        GLuint names[kStores] = {};
        GLsync fences[kStores] = {};
        size_t capacity[kStores] = {};
        size_t offset = 0;
        int current = 0;
        size_t minimum = 1 << 20;
        bool mapped = true;  // false without buffer mapping and fences: plain updates instead

        void create(GLenum kind, size_t least, bool canMap) {
            target = kind;
            minimum = least;
            mapped = canMap;
            glGenBuffers(kStores, names);
        }
        // Call once a frame before the first upload. It moves on to the store used longest ago and
        // waits until the GPU has finished with it, since the unsynchronised mapping in upload has
        // no such protection of its own.
        void nextFrame() {
            current = (current + 1) % kStores;
            offset = 0;
            if (GLsync& f = fences[current]) {
                // The flush bit sends a fence still sitting in the command queue to the GPU;
                // without it an endless wait might never be answered.
                glClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, ~GLuint64(0));
                glDeleteSync(f);
                f = nullptr;
            }
        }
        void endFrame() {
            // Must follow the frame's last draw from this store, or the fence would pass while a
            // draw still reads it. A store that received nothing needs no fence.
            if (mapped && offset > 0) fences[current] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        }
        // Makes room for `bytes` more (uploads in 16-byte steps) before a draw's first upload, so
        // a store re-specified for a later upload of the same draw cannot lose an earlier one.
        void reserve(size_t bytes) {
            glBindBuffer(target, names[current]);
            size_t& cap = capacity[current];
            if (offset + bytes > cap) {
                // Draws already issued keep the old contents; the frame goes on at the start of
                // the larger store.
                cap = std::max({cap * 2, offset + bytes, minimum});
                glBufferData(target, static_cast<GLsizeiptr>(cap), nullptr, GL_STREAM_DRAW);
                offset = 0;
            }
        }
        // Returns the byte offset at which the data starts, to be used as the attribute or index
        // pointer. The buffer stays bound to the target, which the glVertexAttribPointer calls
        // that follow depend on.
        size_t upload(const void* data, size_t bytes) {
            reserve(bytes);
            if (mapped) {
                // Writing without synchronisation is allowed because this range lies past
                // everything uploaded in this frame, and nextFrame has waited for the draws of the
                // frame that used the store before.
                void* to = glMapBufferRange(
                    target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
                if (to != nullptr) {
                    std::memcpy(to, data, bytes);
                    glUnmapBuffer(target);
                } else {
                    // Mapping can fail even where it is supported; the plain update gives the same
                    // result through a driver copy.
                    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                                    data);
                }
            } else {
                glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
            }
            size_t at = offset;
            // Rounded up to 16 bytes, so the next upload starts aligned: 100 bytes advance the
            // offset by 112.
            offset += (bytes + 15) & ~size_t(15);
            return at;
        }
    };
    StreamBuffer vbo, ibo;

    // Two triangles a quad over four vertices a quad, for every quad batch: made once, grown by
    // doubling when a batch outgrows it.
    GLuint quadIndexBuffer = 0;
    size_t quadIndexCapacity = 0;  // quads

    // Leaves the quad index buffer bound for the draw that follows, whether or not it had to grow.
    // The indices depend on nothing but the quad number, so all packed batches can share them.
    void bindQuadIndices(size_t quads) {
        if (quadIndexBuffer == 0) glGenBuffers(1, &quadIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
        if (quads <= quadIndexCapacity) return;
        // The first call makes room for 4096 quads; a later batch of 5000 raises that to 8192.
        quadIndexCapacity = std::max({quads, quadIndexCapacity * 2, size_t(4096)});
        std::vector<uint32_t> list(quadIndexCapacity * 6);
        for (size_t q = 0; q < quadIndexCapacity; ++q) {
            const auto b = static_cast<uint32_t>(q * 4);
            // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 10, 11, 8: both triangles share the
            // diagonal from the first corner to the third.
            const uint32_t tri[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            std::copy(tri, tri + 6, list.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(uint32_t)),
                     list.data(), GL_STATIC_DRAW);
    }

    size_t uploadVertices(const float* data, size_t count) { return vbo.upload(data, count * sizeof(float)); }

    size_t uploadIndices(const uint32_t* data, size_t count) {
        return ibo.upload(data, count * sizeof(uint32_t));
    }

    // Enables exactly the arrays in mask and touches only those that differ from the last call.
    // Going from 011 to 101 in binary changes 110: array 1 is disabled and array 2 enabled, while
    // array 0 is left alone. A disabled array makes its attribute read the constant set with
    // glVertexAttrib.
    void useAttributes(uint32_t mask) {
        uint32_t changed = mask ^ enabledAttributes;
        for (GLuint i = 0; changed != 0; ++i, changed >>= 1) {
            if ((changed & 1) == 0) continue;
            if (mask & (1u << i)) {
                glEnableVertexAttribArray(i);
            } else {
                glDisableVertexAttribArray(i);
            }
        }
        enabledAttributes = mask;
    }

    void applyBlend(BlendMode mode) {
        // Skips redundant GL calls. This works only while blend state changes go through here;
        // render resets currentBlend so that the first draw of a frame sets it in full.
        if (currentBlend && *currentBlend == mode) return;
        currentBlend = mode;
        switch (mode) {
            case BlendMode::ADD:
                glBlendEquation(GL_FUNC_ADD);
                glBlendFunc(GL_ONE, GL_ONE);
                break;
            case BlendMode::MULTIPLY:
                glBlendEquation(GL_FUNC_ADD);
                // With premultiplied colours this is s * d + d * (1 - s.a), so the background
                // shows unchanged where the source is transparent.
                glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::SCREEN:
                glBlendEquation(GL_FUNC_ADD);
                // Gives s + d * (1 - s): black leaves the background as it is and white turns it
                // white.
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
                break;
            case BlendMode::SUBTRACT:
                // Colour becomes background minus source, stopping at 0 in a normalised
                // framebuffer. The alpha factors keep the background's alpha.
                glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::LIGHTEN:
                // The maximum and minimum equations ignore the blend factors; the glBlendFunc
                // calls beside them only leave a defined state.
                glBlendEquation(GL_MAX);
                glBlendFunc(GL_ONE, GL_ONE);
                break;
            case BlendMode::DARKEN:
                glBlendEquation(GL_MIN);
                glBlendFunc(GL_ONE, GL_ONE);
                break;
            case BlendMode::ERASE:
                // The background loses what the source covers.
                glBlendEquation(GL_FUNC_ADD);
                glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::ALPHA:
                // The background keeps only what the source covers.
                glBlendEquation(GL_FUNC_ADD);
                glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
                break;
            case BlendMode::INVERT:
                // The reading variant gives the inverted share; the background keeps its alpha.
                glBlendEquation(GL_FUNC_ADD);
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                break;
            // DIFFERENCE, OVERLAY and HARDLIGHT: the reading variant gives all but the background's
            // (1 - source alpha) share, which this adds. LAYER and SHADER draw as NORMAL.
            default:
                glBlendEquation(GL_FUNC_ADD);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
        }
    }

    // Column-major projection x object matrix.
    void matrixFor(const Matrix& m, float out[16]) const {
        // Maps stage pixels to clip space with y turned over, as stage y runs down and GL's runs
        // up. For a stage 800 wide and 600 high, x 400 becomes 0.0025 * 400 - 1 = 0, y 0 becomes 1
        // and y 600 becomes -1. Both sizes must be non-zero, which render ensures.
        const double sx = 2.0 / width, sy = -2.0 / height;
        std::fill(out, out + 16, 0.0f);
        out[0] = static_cast<float>(sx * m.a);
        out[1] = static_cast<float>(sy * m.b);
        out[4] = static_cast<float>(sx * m.c);
        out[5] = static_cast<float>(sy * m.d);
        out[10] = 1;
        out[12] = static_cast<float>(sx * m.tx - 1);
        out[13] = static_cast<float>(sy * m.ty + 1);
        out[15] = 1;
    }

    // ---- modes that read the destination ----

    // Copies what is drawn so far into the destination texture on `unit` (left active on unit 0).
    // The whole viewport, or the scissor box: a game's vertex program may place vertices anywhere.
    void copyDestination(int32_t unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        if (destinationTexture == 0) glGenTextures(1, &destinationTexture);
        glBindTexture(GL_TEXTURE_2D, destinationTexture);
        // Storage is made again only when the viewport size changes. The texture then matches the
        // framebuffer pixel for pixel, which is why nearest filtering is enough.
        if (destinationWidth != width || destinationHeight != height) {
            destinationWidth = width;
            destinationHeight = height;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        int32_t x0 = 0, y0 = 0, x1 = width, y1 = height;
        // Nothing outside the scissor box can be drawn, so copying just the box suffices. Clamping
        // the far edges from x0 and y0 upwards keeps the sizes from going negative. In a stage 600
        // high, a box from y 100 to 300 is copied from framebuffer row 300 on, 200 rows tall.
        if (scissorOn) {
            x0 = std::clamp(scissorBox.x0, 0, width);
            x1 = std::clamp(scissorBox.x1, x0, width);
            y0 = std::clamp(scissorBox.y0, 0, height);
            y1 = std::clamp(scissorBox.y1, y0, height);
        }
        // Stage rows run down, the framebuffer's up; the copy keeps the framebuffer's places.
        if (x1 > x0 && y1 > y0)
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x0, height - y1, x0, height - y1, x1 - x0, y1 - y0);
        glActiveTexture(GL_TEXTURE0);
    }

    // The variant of a built-in fill for `blend`, with the destination copied to `unit`, or
    // nullptr when the mode does not read the destination or the variant does not build.
    // `attribute` keeps the location it has in the plain program (the position is bound to 0 in both).
    ReadingVariant* builtinReading(ReadingVariant& variant, const char* vertex, const char* fragment,
                                   const char* attribute, GLint location, BlendMode blend, int32_t unit) {
        if (!readsDestination(blend)) return nullptr;
        // The variant is built on first use, so a scene without such modes never pays for it. A
        // failed build is traced and leaves the caller to draw with the plain program.
        if (!variant.tried) {
            variant.tried = true;
            try {
                variant.program.build(context, vertex, destinationReadingSource(fragment), "aPosition",
                                      "a fill blending with its background", {{attribute, location}});
            } catch (const std::exception& e) {
                variant.failed = true;
                TRACE(e.what());
            }
            if (!variant.failed) {
                // Uniforms that the variant lacks, such as the ramp in the solid fill, come back
                // as -1, which GL ignores when set.
                variant.matrix = variant.program.uniform("uMatrix");
                variant.ramp = variant.program.uniform("uRamp");
                variant.type = variant.program.uniform("uType");
                variant.spread = variant.program.uniform("uSpread");
                variant.destination.locate(variant.program);
            }
        }
        if (variant.failed) return nullptr;
        // The copy is taken for each draw, as the background changes between them. What the caller
        // has batched but not drawn would be missing from it.
        copyDestination(unit);
        return &variant;
    }

    // What the blending is set to: a mode that reads the destination but has no variant to draw
    // with is drawn as NORMAL.
    static BlendMode drawnBlend(BlendMode blend, bool reading) {
        // Without this the fixed blending would add a source colour that was not prepared for the
        // mode.
        return readsDestination(blend) && !reading ? BlendMode::NORMAL : blend;
    }

    // ---- solid fills: batched across objects in stage space ----

    void addSolid(const std::vector<double>& local, const DrawState& st, const float color[4],
                  BlendMode blend) {
        // Fewer than three points make no triangle, and a colour without alpha is skipped before
        // it can break up the batch.
        if (local.size() < 6 || color[3] <= 0) return;
        // A shape that reads the destination must see the ones before it drawn.
        if (!solidBatch.empty() && (blend != solidBlend || readsDestination(blend))) flushSolid();
        solidBlend = blend;
        const Matrix& m = st.matrix;
        for (size_t i = 0; i + 1 < local.size(); i += 2) {
            double x = local[i], y = local[i + 1];
            // Moving the points to stage pixels here lets objects with different matrices share
            // one draw call. With a = 2, c = 0 and tx = 10, x = 5 lands at 20.
            solidBatch.push_back(static_cast<float>(m.a * x + m.c * y + m.tx));
            solidBatch.push_back(static_cast<float>(m.b * x + m.d * y + m.ty));
            solidBatch.insert(solidBatch.end(), color, color + 4);
        }
    }

    // Draws and empties the batch. It works from solidBatch alone and leaves vertices, indices and
    // triangles untouched, so a method may prepare its geometry first and flush afterwards.
    void flushSolid() {
        if (solidBatch.empty()) return;
        ReadingVariant* reading =
            builtinReading(solidReading, kSolidVertex, kSolidFragment, "aColor", solidColor, solidBlend, 0);
        applyBlend(drawnBlend(solidBlend, reading != nullptr));
        glUseProgram(reading ? reading->program.id() : solidProgram.id());
        // The batch is in stage pixels already, so the projection alone is enough.
        glUniformMatrix4fv(reading ? reading->matrix : solidMatrix, 1, GL_FALSE, projection);
        if (reading) reading->destination.set(solidBlend, 0, width, height);
        size_t at = uploadVertices(solidBatch.data(), solidBatch.size());
        // The reading variant was linked with the same two locations, so this attribute setup
        // serves both programs.
        useAttributes((1u << solidPosition) | (1u << solidColor));
        glVertexAttribPointer(solidPosition, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(at));
        glVertexAttribPointer(solidColor, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(at + 2 * sizeof(float)));
        // Six floats make a vertex: a rectangle puts 36 floats in the batch, which are 6 vertices
        // or two triangles.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(solidBatch.size() / 6));
        ++drawCalls;
        solidBatch.clear();
    }

    // ---- clipping by scrollRect, with the stencil buffer (any rotation) ----

    void drawClipShape(const Matrix& m, const Rectangle& r) {
        triangles.clear();
        Tessellator::rect(r.x, r.y, r.width, r.height, triangles);
        DrawState st;
        st.matrix = m;
        // The colour never reaches the screen, as the callers switch colour writes off; it must
        // have alpha, though, or addSolid would drop the shape and the stencil would stay
        // unchanged.
        const float opaque[4] = {1, 1, 1, 1};
        addSolid(triangles, st, opaque, BlendMode::NORMAL);
        flushSolid();
    }

    // Brings GL in line with scissorOn and scissorBox. Callers change these fields first and then
    // call this.
    void applyScissor() {
        if (!scissorOn) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        // Nested clips that do not meet leave x1 below x0; GL rejects negative sizes, so such a
        // box becomes empty and hides everything.
        const int32_t w = std::max(0, scissorBox.x1 - scissorBox.x0),
                      h = std::max(0, scissorBox.y1 - scissorBox.y0);
        // GL counts the box from the bottom: in a stage 600 high, y 100 to 300 starts at 600 - 100
        // - 200 = 300.
        glScissor(scissorBox.x0, height - scissorBox.y0 - h, w, h);
    }

    // Limits later drawing to r, given in the space of m, inside the clips already in force. Each
    // call needs a popClip with the same arguments, in reverse order. The flush comes first so
    // that shapes batched before the clip are not cut by it.
    void pushClip(const Matrix& m, const Rectangle& r) {
        flushSolid();
        // Without rotation or skew the rectangle stays parallel to the pixel grid and the scissor
        // box can describe it, which needs no stencil pass.
        if (m.b == 0 && m.c == 0) {
            // Pixels whose centres lie inside the rectangle, as the rasteriser would cover them.
            Point a = m.transformPoint(Point(r.x, r.y)), b = m.transformPoint(Point(r.right(), r.bottom()));
            auto edge = [](double v) {
                // Pixel i has its centre at i + 0.5, so rounding finds the first centre past the
                // edge: 10.4 gives 10 and 10.6 gives 11. The clamp keeps huge values inside the
                // range of int32_t, where the conversion is defined.
                return static_cast<int32_t>(std::floor(std::clamp(v, -1e6, 1e6) + 0.5));
            };
            // A negative scale swaps the transformed corners, hence the minimum and maximum.
            ScissorBox box{edge(std::min(a.x, b.x)), edge(std::min(a.y, b.y)), edge(std::max(a.x, b.x)),
                           edge(std::max(a.y, b.y))};
            clipStack.push_back(ClipEntry{true, scissorOn, scissorBox});
            if (scissorOn) {
                // A nested clip can only shrink the visible area, so the new box is cut to the one
                // around it. The stored entry still has the old box for popClip.
                box.x0 = std::max(box.x0, scissorBox.x0);
                box.y0 = std::max(box.y0, scissorBox.y0);
                box.x1 = std::min(box.x1, scissorBox.x1);
                box.y1 = std::min(box.y1, scissorBox.y1);
            }
            scissorOn = true;
            scissorBox = box;
            applyScissor();
            return;
        }
        clipStack.push_back(ClipEntry{false, scissorOn, scissorBox});
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Only pixels inside all the current stencil clips pass and are raised by one. From depth
        // 1, the pixels of r that hold 1 become 2, while those of r outside the outer clip keep
        // their value.
        glStencilFunc(GL_EQUAL, clipDepth, 0x7F);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        drawClipShape(m, r);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        ++clipDepth;
        // From here on drawing tests the new depth and leaves the stencil as it is.
        glStencilFunc(GL_EQUAL, clipDepth, 0x7F);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    // Undoes the latest pushClip. Shapes batched inside the clip are flushed while it still
    // applies. For a stencil clip, m and r must equal those of the push, because the shape is
    // drawn again to lower the values it raised.
    void popClip(const Matrix& m, const Rectangle& r) {
        flushSolid();
        ClipEntry entry = clipStack.back();
        clipStack.pop_back();
        if (entry.scissor) {
            scissorOn = entry.hadScissor;
            scissorBox = entry.previous;
            applyScissor();
            return;
        }
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Tested against the depth before it is lowered: leaving depth 2, the pixels of the shape
        // that hold 2 go back to 1.
        glStencilFunc(GL_EQUAL, clipDepth, 0x7F);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        drawClipShape(m, r);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        --clipDepth;
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // The outermost clip is gone and its pixels are back at 0, so the test can be switched
        // off.
        if (clipDepth == 0) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glStencilFunc(GL_EQUAL, clipDepth, 0x7F);
        }
    }

    // ---- shader programs ----

    // Quads in vertex form, uploaded as they stand and drawn with the shared quad indices.
    struct PackedQuads {
        const float* data = nullptr;
        uint32_t quadCount = 0;
        const QuadVertexLayout* layout = nullptr;
    };

    // Draws `count` vertices (positions and uvs in `vertices`, 4 floats each; or the packed quads)
    // as indexed triangles through a graphics shader. Parameter values come from the fill's
    // capture (params/values) or, without one, the shader keeps its uniforms and attributes read
    // as 0; a packed layout's feeds take the place of their parameters' captures.
    void drawShaded(const Shader& shader, const gfx::CapturedInput* inputs, const DataRange* params,
                    const Graphics* owner, size_t vertexCount, const DrawState& st, BlendMode blend,
                    const PackedQuads* packed = nullptr) {
        // Unpacked geometry is drawn by index, so an empty list, for instance after culling, means
        // there is nothing to do.
        if (vertexCount == 0 || (packed == nullptr && indices.empty())) return;
        ShaderBinding* binding = programs.bindingFor(context, shader);
        if (binding == nullptr) return;
        ShaderRecord* record = binding->record.get();
        // Earlier solid shapes must reach the screen before this draw, and before the destination
        // is copied for it.
        flushSolid();
        // The destination copy goes on the unit after the shader's inputs.
        const auto destinationUnit = static_cast<int32_t>(shader.inputs().size());
        // No variant, or a mode that does not need one, leaves this null; the shader's ordinary
        // program then draws.
        ShaderRecord* reading = readsDestination(blend) ? readingRecordFor(shader, *record) : nullptr;
        if (reading != nullptr) {
            // From here on locations are read from the variant's record, since a separately linked
            // program may place its uniforms elsewhere.
            record = reading;
            copyDestination(destinationUnit);
        }
        applyBlend(drawnBlend(blend, reading != nullptr));
        glUseProgram(record->program.id());
        if (reading != nullptr) reading->destination.set(blend, destinationUnit, width, height);

        // Positions and texture coordinates, then one block per per-vertex attribute parameter.
        uint32_t mask = 0;
        const auto& parameters = shader.parameters();
        auto fedAt = [&](size_t i) -> const QuadVertexLayout::Feed* {
            if (packed == nullptr) return nullptr;
            for (const auto& feed : packed->layout->feeds)
                if (feed.parameter == static_cast<int32_t>(i)) return &feed;
            return nullptr;
        };
        // Per-vertex attribute blocks go after the geometry in `vertices` (alone there when the
        // geometry is packed).
        std::vector<size_t>& blockOffsets = attributeBlocks;
        // Holds, per parameter, where its block starts in vertices, counted in floats; SIZE_MAX
        // marks a parameter without a block.
        blockOffsets.assign(parameters.size(), SIZE_MAX);
        const size_t geometryFloats = packed != nullptr ? 0 : vertexCount * 4;
        // Drops what an earlier shape left in the list when the geometry is packed; otherwise it
        // keeps the four floats per vertex that the caller has put there.
        vertices.resize(geometryFloats);
        for (size_t i = 0; i < parameters.size(); ++i) {
            const ShaderParameterBase& param = *parameters[i];
            GLint location = record->parameterLocations[i];
            // Skips parameters the linked program does not use, and those whose values come
            // interleaved with packed quads.
            if (!param.isAttribute || location < 0 || params == nullptr || fedAt(i) != nullptr) continue;
            const DataRange r = params[i];
            const size_t k = static_cast<size_t>(param.components());
            if (k > 4) continue;
            // A full block needs one element per vertex: for 4 vertices of a two-component
            // attribute, 8 values. With fewer, the parameter becomes a constant further down.
            if (r.count >= vertexCount * k) {
                blockOffsets[i] = vertices.size();
                const double* v = owner->floats(r);
                for (size_t j = 0; j < vertexCount * k; ++j) vertices.push_back(static_cast<float>(v[j]));
            }
        }
        size_t at = 0, geometryAt = 0;
        GLsizei stride = 4 * sizeof(float);
        if (packed != nullptr) {
            const size_t bytes = vertexCount * packed->layout->floats * sizeof(float);
            // Both uploads must land in the same store. If the second one made the store grow, the
            // geometry uploaded just before would be lost, so room for both is made here, counting
            // the first rounded up as upload does.
            vbo.reserve(((bytes + 15) & ~size_t(15)) + vertices.size() * sizeof(float));
            geometryAt = vbo.upload(packed->data, bytes);
            if (!vertices.empty()) at = uploadVertices(vertices.data(), vertices.size());
            // Packed vertices carry extra values after position and texture coordinate, so the
            // step from one vertex to the next is the whole layout.
            stride = static_cast<GLsizei>(packed->layout->floats * sizeof(float));
        } else {
            at = geometryAt = uploadVertices(vertices.data(), vertices.size());
        }
        if (record->aPosition >= 0) {
            mask |= 1u << record->aPosition;
            glVertexAttribPointer(record->aPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(geometryAt));
        }
        if (record->aTextureCoord >= 0) {
            mask |= 1u << record->aTextureCoord;
            glVertexAttribPointer(record->aTextureCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(geometryAt + 2 * sizeof(float)));
        }
        for (size_t i = 0; i < parameters.size(); ++i) {
            const ShaderParameterBase& param = *parameters[i];
            GLint location = record->parameterLocations[i];
            if (!param.isAttribute || location < 0) continue;
            const int k = param.components();
            if (const auto* feed = fedAt(i)) {
                mask |= 1u << location;
                // Never reads more components than the feed holds; GL fills the missing ones from
                // 0, 0, 0, 1. The feed's offset counts floats from the start of a vertex.
                glVertexAttribPointer(location, std::min<int>(k, feed->components), GL_FLOAT, GL_FALSE,
                                      stride,
                                      reinterpret_cast<void*>(geometryAt + feed->offset * sizeof(float)));
            } else if (blockOffsets[i] != SIZE_MAX) {
                mask |= 1u << location;
                // Stride 0 means tightly packed: each block holds one parameter's values and
                // nothing else.
                glVertexAttribPointer(location, k, GL_FLOAT, GL_FALSE, 0,
                                      reinterpret_cast<void*>(at + blockOffsets[i] * sizeof(float)));
            } else {
                // Too few values for every vertex: all vertices take the first element.
                float c[4] = {0, 0, 0, 1};
                if (params != nullptr && params[i].count >= static_cast<uint32_t>(k) && k <= 4) {
                    const double* v = owner->floats(params[i]);
                    for (int j = 0; j < k; ++j) c[j] = static_cast<float>(v[j]);
                }
                // The location is left out of mask, so its array is disabled and GL uses this
                // value for all vertices. The default of 0, 0, 0, 1 stands when there are no
                // captured values.
                glVertexAttrib4fv(location, c);
            }
        }
        // Comes after the loop because mask is complete only then.
        useAttributes(mask);

        // What the kit feeds from the display object.
        const ColorTransform& ct = st.colorTransform;
        // These display object values are the same for the whole draw, so they are set as constant
        // attributes rather than repeated per vertex. Programs that do not declare them have
        // location -1 and are skipped.
        if (record->aAlpha >= 0)
            glVertexAttrib1f(record->aAlpha, static_cast<float>(st.alpha * ct.alphaMultiplier));
        if (record->aColorMultiplier >= 0) {
            glVertexAttrib4f(record->aColorMultiplier, static_cast<float>(ct.redMultiplier),
                             static_cast<float>(ct.greenMultiplier), static_cast<float>(ct.blueMultiplier),
                             static_cast<float>(ct.alphaMultiplier));
        }
        if (record->aColorOffset >= 0) {
            glVertexAttrib4f(record->aColorOffset, static_cast<float>(ct.redOffset),
                             static_cast<float>(ct.greenOffset), static_cast<float>(ct.blueOffset),
                             static_cast<float>(ct.alphaOffset));
        }
        float matrix[16];
        // Shader fills keep their vertices in object space, unlike the built-in fills, so the
        // object's matrix is part of the uniform.
        matrixFor(st.matrix, matrix);
        if (record->uMatrix >= 0) glUniformMatrix4fv(record->uMatrix, 1, GL_FALSE, matrix);
        if (record->uHasColorTransform >= 0)
            glUniform1i(record->uHasColorTransform, hasRgbTransform(ct) ? 1 : 0);

        setShaderUniforms(*binding, *record, shader, params, owner, uniformScratch);

        const auto& shaderInputs = shader.inputs();
        float textureSize[2] = {0, 0};
        for (size_t i = 0; i < shaderInputs.size(); ++i) {
            // Binding and texture parameters act on the active unit, so it is chosen before
            // either. Input i uses unit i, matching the sampler value set below.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
            const gfx::CapturedInput& in = inputs[i];
            if (in.bitmap) {
                textures.texture(*in.bitmap);
                if (static_cast<int32_t>(i) == record->bitmapInput) {
                    textureSize[0] = static_cast<float>(in.bitmap->width());
                    textureSize[1] = static_cast<float>(in.bitmap->height());
                }
            } else {
                textures.emptyTexture();
            }
            // Filter and wrap belong to the texture object, and one bitmap can be drawn smooth in
            // one place and sharp in another, so they are set for each draw.
            GLint filter = in.filter == Context3DTextureFilter::LINEAR ? GL_LINEAR : GL_NEAREST;
            GLint wrap = in.wrap == Context3DWrapMode::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            if (record->inputLocations[i] >= 0) glUniform1i(record->inputLocations[i], static_cast<GLint>(i));
        }
        glActiveTexture(GL_TEXTURE0);
        // Stays 0 by 0 when the shader has no bitmap input or that input is empty.
        if (record->uTextureSize >= 0) glUniform2f(record->uTextureSize, textureSize[0], textureSize[1]);

        if (packed != nullptr) {
            // The shared index list numbers vertices from 0, and so do the attribute pointers,
            // which start at this batch's own offset. That is why the list can be used from its
            // beginning.
            bindQuadIndices(packed->quadCount);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(packed->quadCount * 6), GL_UNSIGNED_INT,
                           nullptr);
        } else {
            // Indices are uploaded just before the draw, which leaves the index buffer bound as
            // glDrawElements needs.
            size_t indexAt = uploadIndices(indices.data(), indices.size());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(indexAt));
        }
        ++drawCalls;
    }
    std::vector<size_t> attributeBlocks;

    // ---- gradients ----

    void drawGradient(const Graphics& g, const gfx::BeginGradientFill& fill, const std::vector<double>& local,
                      const DrawState& st, BlendMode blend) {
        // Without colours there is no ramp to build, and fewer than three points make no triangle.
        if (local.size() < 6 || fill.colors.count == 0) return;
        // The batch is drawn before this method binds its texture and program, and before the
        // background is copied.
        flushSolid();
        // Alpha and colour transform go into the ramp itself, so the vertices need no colour. Two
        // objects sharing a gradient but differing in alpha therefore need separate ramps and
        // separate draws.
        buildGradientRamp(g, fill, st.colorTransform, st.alpha, ramp.data());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, rampTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, ramp.data());
        Matrix inverse = fill.matrix;
        // The fill matrix leads from gradient space to the drawing; the shader needs the way back,
        // from a point of the drawing to its place in the gradient.
        inverse.invert();
        vertices.clear();
        const Matrix& m = st.matrix;
        for (size_t i = 0; i + 1 < local.size(); i += 2) {
            double x = local[i], y = local[i + 1];
            vertices.push_back(static_cast<float>(m.a * x + m.c * y + m.tx));
            vertices.push_back(static_cast<float>(m.b * x + m.d * y + m.ty));
            // Taken from the untransformed point, so the gradient moves, turns and scales together
            // with the object.
            Point gp = inverse.transformPoint(Point(x, y));
            vertices.push_back(static_cast<float>(gp.x));
            vertices.push_back(static_cast<float>(gp.y));
        }
        // Unit 1 takes the background copy because unit 0 holds the ramp. Copying on another unit
        // leaves the ramp bound.
        ReadingVariant* reading = builtinReading(gradientReading, kGradientVertex, kGradientFragment,
                                                 "aGradient", gradientCoord, blend, 1);
        applyBlend(drawnBlend(blend, reading != nullptr));
        glUseProgram(reading ? reading->program.id() : gradientProgram.id());
        glUniformMatrix4fv(reading ? reading->matrix : gradientMatrix, 1, GL_FALSE, projection);
        glUniform1i(reading ? reading->ramp : gradientRamp, 0);
        glUniform1i(reading ? reading->type : gradientType, fill.type == GradientType::LINEAR ? 0 : 1);
        // The enumerator goes to the shader as a number: 1 mirrors the gradient, 2 repeats it and
        // other values hold the end colours. A change to the enum's order must be matched in the
        // shader.
        glUniform1i(reading ? reading->spread : gradientSpread, static_cast<GLint>(fill.spreadMethod));
        if (reading) reading->destination.set(blend, 1, width, height);
        size_t at = uploadVertices(vertices.data(), vertices.size());
        useAttributes((1u << gradientPosition) | (1u << gradientCoord));
        glVertexAttribPointer(gradientPosition, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<void*>(at));
        glVertexAttribPointer(gradientCoord, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<void*>(at + 2 * sizeof(float)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
        ++drawCalls;
    }

    // ---- fills of shapes (rectangles, ellipses, paths) ----

    // Which bitmap a textured fill samples for uv purposes, and its fill matrix.
    const BitmapData* fillBitmap(const Graphics& g, const Fill& fill, const Matrix** matrix) {
        // The returned pointer is borrowed from the fill and is used just for its size. A null
        // matrix or bitmap is a valid answer, which the callers read as identity and as a size of
        // 1.
        if (fill.kind == FillKind::Bitmap) {
            *matrix = &fill.bitmap->matrix;
            return fill.bitmap->bitmap.get();
        }
        if (fill.kind == FillKind::Shader && fill.shader->shader) {
            *matrix = fill.shader->hasMatrix ? &fill.shader->matrix : nullptr;
            // The shader's program tells which of its inputs is the bitmap, so the binding is
            // looked up before any drawing. Inputs of all shader fills share one list, and
            // inputsOffset is where this fill's own begin.
            ShaderBinding* binding = programs.bindingFor(context, *fill.shader->shader);
            int32_t bi = binding != nullptr ? binding->record->bitmapInput : -1;
            if (bi >= 0)
                return g.capturedInputs()[fill.shader->inputsOffset + static_cast<uint32_t>(bi)].bitmap.get();
        }
        *matrix = nullptr;
        return nullptr;
    }

    void drawTexturedFill(const Graphics& g, const Fill& fill, const DrawState& st, BlendMode blend) {
        // Expects vertices to hold x, y, u, v per vertex and indices to list the triangles. A
        // bitmap fill goes through the default shader, and a shader fill uses its own with the
        // captured inputs and parameters.
        if (fill.kind == FillKind::Bitmap) {
            singleInput[0] = {
                fill.bitmap->bitmap,
                fill.bitmap->smooth ? Context3DTextureFilter::LINEAR : Context3DTextureFilter::NEAREST,
                fill.bitmap->repeat ? Context3DWrapMode::REPEAT : Context3DWrapMode::CLAMP};
            drawShaded(*defaultShader, singleInput.data(), nullptr, &g, vertices.size() / 4, st, blend);
            // Gives up the reference, so the renderer does not keep a bitmap alive after its draw.
            singleInput[0].bitmap.reset();
        } else if (fill.kind == FillKind::Shader && fill.shader->shader) {
            const Shader& shader = *fill.shader->shader;
            const gfx::CapturedInput* inputs = g.capturedInputs().data() + fill.shader->inputsOffset;
            const DataRange* params = g.capturedParameters().data() + fill.shader->parametersOffset;
            drawShaded(shader, inputs, params, &g, vertices.size() / 4, st, blend);
        }
    }

    // Fills a triangle list given in the drawing's space with the current fill.
    void fillTriangles(const Graphics& g, const Fill& fill, const std::vector<double>& local,
                       const DrawState& st, BlendMode blend) {
        switch (fill.kind) {
            case FillKind::None:
                return;
            case FillKind::Solid: {
                float c[4];
                // Colour, alpha and colour transform are settled here on the CPU, so shapes of
                // different colours can still share one batch.
                premultipliedColor(fill.solid->color, fill.solid->alpha, st.colorTransform, st.alpha, c);
                addSolid(local, st, c, blend);
                return;
            }
            case FillKind::Gradient:
                drawGradient(g, *fill.gradient, local, st, blend);
                return;
            case FillKind::Bitmap:
            case FillKind::Shader: {
                const Matrix* fm = nullptr;
                const BitmapData* bmp = fillBitmap(g, fill, &fm);
                // A shader fill without a matrix takes positions as they are, through the
                // identity.
                Matrix inverse = fm != nullptr ? *fm : Matrix();
                inverse.invert();
                // Without a bitmap the divisor is 1, so texture coordinates equal positions in the
                // fill's space. It also avoids dividing by a zero width.
                const double bw = bmp != nullptr && bmp->width() > 0 ? bmp->width() : 1;
                const double bh = bmp != nullptr && bmp->height() > 0 ? bmp->height() : 1;
                vertices.clear();
                indices.clear();
                for (size_t i = 0; i + 1 < local.size(); i += 2) {
                    // A point 50 units along a bitmap 200 wide, with an identity matrix, gets u =
                    // 0.25. Values above 1 are left to the wrap mode.
                    Point uv = inverse.transformPoint(Point(local[i], local[i + 1]));
                    vertices.push_back(static_cast<float>(local[i]));
                    vertices.push_back(static_cast<float>(local[i + 1]));
                    vertices.push_back(static_cast<float>(uv.x / bw));
                    vertices.push_back(static_cast<float>(uv.y / bh));
                    // Each point becomes its own vertex, so the indices simply count up: i steps
                    // by 2 over coordinates, and i / 2 is the vertex number.
                    indices.push_back(static_cast<uint32_t>(i / 2));
                }
                drawTexturedFill(g, fill, st, blend);
                return;
            }
        }
    }

    void stroke(const double* points, size_t count, bool closed, const gfx::LineStyle& line,
                const DrawState& st, BlendMode blend) {
        // No thickness means no line is drawn. A single point has no direction to stroke along.
        if (!line.thickness || count < 2) return;
        triangles.clear();
        Tessellator::stroke(points, count, closed, *line.thickness, triangles);
        float c[4];
        premultipliedColor(line.color, line.alpha, st.colorTransform, st.alpha, c);
        // Lines join the batch of solid fills, so a filled and outlined shape often takes a single
        // draw call.
        addSolid(triangles, st, c, blend);
    }

    // Tells whether the corners of a closed outline all turn the same way, going round with
    // wrapped indices so that the last two corners are checked too. fillPath uses the answer to
    // choose the cheaper fill.
    static bool convex(const double* points, size_t count) {
        int sign = 0;
        for (size_t i = 0; i < count; ++i) {
            const double* a = points + i * 2;
            const double* b = points + ((i + 1) % count) * 2;
            const double* c = points + ((i + 2) % count) * 2;
            // The sign is the direction of the turn at b. For (0,0), (10,0), (10,10) it is 10 * 10
            // - 0 * 0 = 100, so positive.
            double cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
            // Points in a line or repeated points do not turn and say nothing about convexity.
            if (cross == 0) continue;
            int s = cross > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        return true;
    }

    // Fills with the even-odd rule for any outline: the fans flip the stencil's top bit (the lower
    // bits hold the scrollRect clip depth), then the fill covers where the bit is set, clearing it.
    void fillEvenOdd(const Graphics& g, const Fill& fill, const std::vector<double>& local,
                     const DrawState& st, BlendMode blend) {
        flushSolid();
        glEnable(GL_STENCIL_TEST);
        // Restricts stencil writes to the top bit, so the inversion cannot disturb the clip depth
        // below it.
        glStencilMask(0x80);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_EQUAL, clipDepth, 0x7F);
        // At clip depth 2, a pixel under three triangles goes 0x02, 0x82, 0x02, 0x82 and ends
        // inside; one under two triangles returns to 0x02 and ends outside.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
        const float opaque[4] = {1, 1, 1, 1};
        addSolid(local, st, opaque, BlendMode::NORMAL);
        // The fans must be drawn now, while colour writes are off and the inversion is set.
        flushSolid();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Compares all eight bits: inside the clip and marked by the fans. The operation is still
        // the inversion, so the first triangle to cover a pixel unmarks it and overlapping
        // triangles cannot paint it twice.
        glStencilFunc(GL_EQUAL, 0x80 | clipDepth, 0xFF);
        fillTriangles(g, fill, local, st, blend);
        // A solid fill is still waiting in the batch at this point and must be drawn before the
        // stencil state is put back.
        flushSolid();
        // Opens all bits again; clips write the low ones.
        glStencilMask(0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        if (clipDepth == 0) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glStencilFunc(GL_EQUAL, clipDepth, 0x7F);
        }
    }

    // Fills the collected outlines together and then empties them, even when no fill is set, so
    // that the next path starts clean. The points were gathered by replay.
    void fillPath(const Graphics& g, const Fill& fill, const DrawState& st, BlendMode blend) {
        if (fill.kind != FillKind::None && !path.empty()) {
            // Closes the list with the end of the last outline: starts 0 and 4 with 8 points
            // become 0, 4, 8, which give the ranges 0..4 and 4..8.
            subpaths.push_back(path.size() / 2);
            std::vector<double> local;
            // Takes over the memory of the scratch list and returns it at the end, so its capacity
            // is reused while the fill runs on a list of its own.
            local.swap(triangles);
            local.clear();
            size_t outlines = 0;
            bool allConvex = true;
            for (size_t s = 0; s + 1 < subpaths.size(); ++s) {
                size_t begin = subpaths[s], end = subpaths[s + 1];
                // Fewer than three points enclose no area; repeated moves leave such ranges
                // behind.
                if (end - begin < 3) continue;
                ++outlines;
                allConvex = allConvex && convex(path.data() + begin * 2, end - begin);
                Tessellator::fillFan(path.data() + begin * 2, end - begin, local);
            }
            // One outline that turns a single way is filled directly from its fan, without the
            // stencil. Several outlines, or one with mixed turns, need the even-odd rule so that
            // holes and notches stay open.
            if (outlines == 1 && allConvex) {
                fillTriangles(g, fill, local, st, blend);
            } else if (outlines > 0) {
                fillEvenOdd(g, fill, local, st, blend);
            }
            local.swap(triangles);
        }
        path.clear();
        subpaths.clear();
    }

    void drawShape(const Graphics& g, const Fill& fill, const gfx::LineStyle& line, const DrawState& st,
                   BlendMode blend, bool isRect, double x, double y, double w, double h) {
        // Rectangles fill exactly; other outlines are filled as fans.
        if (isRect) {
            triangles.clear();
            Tessellator::rect(x, y, w, h, triangles);
            std::vector<double> local;
            local.swap(triangles);
            fillTriangles(g, fill, local, st, blend);
            local.swap(triangles);
            // The line follows the fill so that it lies on top. The outline is computed only when
            // there is a line to draw.
            if (line.thickness) {
                outline.clear();
                Tessellator::rectOutline(x, y, w, h, outline);
                stroke(outline.data(), outline.size() / 2, true, line, st, blend);
            }
            return;
        }
        // The fan goes in a separate list because outline is still needed for the stroke below.
        std::vector<double> local;
        local.swap(triangles);
        local.clear();
        Tessellator::fillFan(outline.data(), outline.size() / 2, local);
        fillTriangles(g, fill, local, st, blend);
        local.swap(triangles);
        if (line.thickness) stroke(outline.data(), outline.size() / 2, true, line, st, blend);
    }

    void drawTrianglesCommand(const Graphics& g, const Fill& fill, const gfx::DrawTriangles& cmd,
                              const DrawState& st, BlendMode blend) {
        const size_t vertexCount = cmd.vertices.count / 2;
        if (vertexCount < 3) return;
        const double* v = g.floats(cmd.vertices);
        const int32_t* idx = cmd.indices.count ? g.ints(cmd.indices) : nullptr;
        // Without indices the vertices are taken three at a time and a remainder is ignored: 8
        // vertices make 2 triangles.
        const size_t indexCount = idx ? cmd.indices.count : (vertexCount / 3) * 3;
        auto culled = [&](uint32_t i0, uint32_t i1, uint32_t i2) {
            if (cmd.culling == TriangleCulling::NONE) return false;
            const Matrix& m = st.matrix;
            auto sx = [&](uint32_t i) { return m.a * v[i * 2] + m.c * v[i * 2 + 1] + m.tx; };
            auto sy = [&](uint32_t i) { return m.b * v[i * 2] + m.d * v[i * 2 + 1] + m.ty; };
            // Measured in stage pixels, so an object mirrored by a negative scale swaps which
            // triangles are dropped. The points (0,0), (10,0), (0,10) give 100, which culling
            // POSITIVE removes.
            double cross = (sx(i1) - sx(i0)) * (sy(i2) - sy(i0)) - (sy(i1) - sy(i0)) * (sx(i2) - sx(i0));
            return cmd.culling == TriangleCulling::POSITIVE ? cross > 0 : cross < 0;
        };
        // Solid and gradient fills have no use for texture coordinates, and without them a bitmap
        // or shader fill derives its own from the fill matrix; both cases go through the plain
        // triangle list.
        if (fill.kind == FillKind::Solid || fill.kind == FillKind::Gradient || cmd.uvtData.count == 0) {
            triangles.clear();
            for (size_t t = 0; t + 2 < indexCount; t += 3) {
                auto i0 = static_cast<uint32_t>(idx ? idx[t] : t),
                     i1 = static_cast<uint32_t>(idx ? idx[t + 1] : t + 1),
                     i2 = static_cast<uint32_t>(idx ? idx[t + 2] : t + 2);
                if (culled(i0, i1, i2)) continue;
                // Shared vertices are repeated here, since a plain triangle list has no indices.
                for (uint32_t i : {i0, i1, i2}) {
                    triangles.push_back(v[i * 2]);
                    triangles.push_back(v[i * 2 + 1]);
                }
            }
            std::vector<double> local;
            local.swap(triangles);
            fillTriangles(g, fill, local, st, blend);
            local.swap(triangles);
            return;
        }
        if (fill.kind != FillKind::Bitmap && fill.kind != FillKind::Shader) return;
        const double* uvt = g.floats(cmd.uvtData);
        vertices.clear();
        for (size_t i = 0; i < vertexCount; ++i) {
            vertices.push_back(static_cast<float>(v[i * 2]));
            vertices.push_back(static_cast<float>(v[i * 2 + 1]));
            // uvtStride is the number of values stored per vertex, and the first two are the
            // texture coordinates. They are used as given, without the fill matrix.
            vertices.push_back(static_cast<float>(uvt[i * cmd.uvtStride]));
            vertices.push_back(static_cast<float>(uvt[i * cmd.uvtStride + 1]));
        }
        indices.clear();
        for (size_t t = 0; t + 2 < indexCount; t += 3) {
            auto i0 = static_cast<uint32_t>(idx ? idx[t] : t),
                 i1 = static_cast<uint32_t>(idx ? idx[t + 1] : t + 1),
                 i2 = static_cast<uint32_t>(idx ? idx[t + 2] : t + 2);
            if (culled(i0, i1, i2)) continue;
            // Vertices of culled triangles stay in the list unused, so the indices need no
            // renumbering.
            indices.push_back(i0);
            indices.push_back(i1);
            indices.push_back(i2);
        }
        drawTexturedFill(g, fill, st, blend);
    }

    void drawQuadsCommand(const Graphics& g, const Fill& fill, const gfx::DrawQuads& cmd, const DrawState& st,
                          BlendMode blend) {
        if (cmd.quadCount == 0 || fill.kind == FillKind::None) return;
        const double* rects = g.floats(cmd.rects);
        const int32_t* idx = cmd.indices.count ? g.ints(cmd.indices) : nullptr;
        const double* tr = cmd.transforms.count ? g.floats(cmd.transforms) : nullptr;
        // The placement of quad q showing rectangle r. Transforms go by quad and rectangles by
        // index, so many quads can show the same rectangle. Six values are a full matrix and
        // otherwise two are a position; without transforms the quad lies at the rectangle's own x
        // and y.
        auto quadMatrix = [&](uint32_t q, uint32_t r) {
            if (tr != nullptr && cmd.transformStride == 6) {
                const double* k = tr + q * 6;
                return Matrix(k[0], k[1], k[2], k[3], k[4], k[5]);
            }
            if (tr != nullptr) return Matrix(1, 0, 0, 1, tr[q * 2], tr[q * 2 + 1]);
            return Matrix(1, 0, 0, 1, rects[r * 4], rects[r * 4 + 1]);
        };
        if (fill.kind == FillKind::Solid || fill.kind == FillKind::Gradient) {
            std::vector<double> local;
            local.swap(triangles);
            local.clear();
            for (uint32_t q = 0; q < cmd.quadCount; ++q) {
                uint32_t r = idx ? static_cast<uint32_t>(idx[q]) : q;
                Matrix m = quadMatrix(q, r);
                double w = rects[r * 4 + 2], h = rects[r * 4 + 3];
                // Corners start at 0, 0 because the matrix from quadMatrix already holds the
                // position. The six points are the two triangles of the quad.
                const double corners[6][2] = {{0, 0}, {w, 0}, {w, h}, {w, h}, {0, h}, {0, 0}};
                for (auto& c : corners) {
                    Point p = m.transformPoint(Point(c[0], c[1]));
                    local.push_back(p.x);
                    local.push_back(p.y);
                }
            }
            // All quads go out as one list, so a gradient needs a single ramp and a single draw
            // for the command.
            fillTriangles(g, fill, local, st, blend);
            local.swap(triangles);
            return;
        }
        const Matrix* fm = nullptr;
        const BitmapData* bmp = fillBitmap(g, fill, &fm);
        const double bw = bmp != nullptr && bmp->width() > 0 ? bmp->width() : 1;
        const double bh = bmp != nullptr && bmp->height() > 0 ? bmp->height() : 1;
        vertices.clear();
        indices.clear();
        for (uint32_t q = 0; q < cmd.quadCount; ++q) {
            uint32_t r = idx ? static_cast<uint32_t>(idx[q]) : q;
            Matrix m = quadMatrix(q, r);
            double rx = rects[r * 4], ry = rects[r * 4 + 1], w = rects[r * 4 + 2], h = rects[r * 4 + 3];
            // Corners top-left, top-right, bottom-right, bottom-left: the order of per-vertex values.
            const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
            for (auto& c : corners) {
                vertices.push_back(static_cast<float>(m.a * c[0] + m.c * c[1] + m.tx));
                vertices.push_back(static_cast<float>(m.b * c[0] + m.d * c[1] + m.ty));
                // The rectangle is given in bitmap pixels: x 32 and width 16 in a bitmap 64 wide
                // run from u = 0.5 to u = 0.75. The fill matrix plays no part here.
                vertices.push_back(static_cast<float>((rx + c[0]) / bw));
                vertices.push_back(static_cast<float>((ry + c[1]) / bh));
            }
            const uint32_t b = q * 4;
            // Same corner order as in bindQuadIndices, with the quad's four vertices shared by
            // both triangles.
            const uint32_t tri[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            indices.insert(indices.end(), tri, tri + 6);
        }
        drawTexturedFill(g, fill, st, blend);
    }

    void drawQuadVerticesCommand(const Graphics& g, const Fill& fill, const gfx::DrawQuadVertices& cmd,
                                 const DrawState& st, BlendMode blend) {
        const QuadVertexList& v = g.vertexBlock(cmd.block);
        const size_t k = cmd.layout.floats;
        // Bounded by what the block really holds: with 8 floats per vertex a quad takes 32, so 100
        // floats make 3 quads even if more were announced.
        const uint32_t quads = std::min<uint32_t>(cmd.quadCount, static_cast<uint32_t>(v.size() / (4 * k)));
        if (quads == 0 || fill.kind == FillKind::None) return;
        if (fill.kind == FillKind::Solid || fill.kind == FillKind::Gradient) {
            std::vector<double> local;
            local.swap(triangles);
            local.clear();
            for (uint32_t q = 0; q < quads; ++q) {
                const float* c = v.data() + q * 4 * k;
                // Expands four stored corners into two triangles. Only the first two floats of
                // each corner, its position, are used; texture coordinates and further values are
                // passed over.
                for (int corner : {0, 1, 2, 2, 3, 0}) {
                    local.push_back(c[corner * k]);
                    local.push_back(c[corner * k + 1]);
                }
            }
            fillTriangles(g, fill, local, st, blend);
            local.swap(triangles);
            return;
        }
        // Refers to the stored floats without copying them, so bitmap and shader fills upload the
        // block as it stands.
        const PackedQuads packed{v.data(), quads, &cmd.layout};
        if (fill.kind == FillKind::Bitmap) {
            // The feeds name the parameters of a shader fill's shader, not the default one.
            QuadVertexLayout plain;
            // Keeping the float count preserves the step between vertices, though the extra values
            // are not read.
            plain.floats = cmd.layout.floats;
            const PackedQuads geometry{v.data(), quads, &plain};
            singleInput[0] = {
                fill.bitmap->bitmap,
                fill.bitmap->smooth ? Context3DTextureFilter::LINEAR : Context3DTextureFilter::NEAREST,
                fill.bitmap->repeat ? Context3DWrapMode::REPEAT : Context3DWrapMode::CLAMP};
            drawShaded(*defaultShader, singleInput.data(), nullptr, &g, size_t(quads) * 4, st, blend,
                       &geometry);
            singleInput[0].bitmap.reset();
        } else if (fill.kind == FillKind::Shader && fill.shader->shader) {
            const gfx::CapturedInput* inputs = g.capturedInputs().data() + fill.shader->inputsOffset;
            const DataRange* params = g.capturedParameters().data() + fill.shader->parametersOffset;
            drawShaded(*fill.shader->shader, inputs, params, &g, size_t(quads) * 4, st, blend, &packed);
        }
    }

    // Runs the recorded commands in order, holding the current fill, line, pen position and open
    // path between them. Path points are collected and filled when the fill changes or the list
    // ends, whereas complete shapes such as rectangles are drawn straight away.
    void replay(const Graphics& g, const DrawState& st) {
        Fill fill;
        gfx::LineStyle line;
        std::optional<BlendMode> override;
        double penX = 0, penY = 0;
        path.clear();
        subpaths.clear();
        // Evaluated at each draw, since an override may appear anywhere in the list; until then
        // the object's own mode applies.
        auto blend = [&] { return override ? *override : st.blend; };
        auto endPath = [&] { fillPath(g, fill, st, blend()); };
        for (const GraphicsCommand& command : g.commands()) {
            std::visit(
                [&](const auto& c) {
                    using T = std::decay_t<decltype(c)>;
                    if constexpr (std::is_same_v<T, gfx::BeginFill>) {
                        endPath();
                        // The path belongs to the fill that was in force while it was recorded, so
                        // it has been completed before the fill is replaced. The pointer stays
                        // valid because the command list does not change during the replay.
                        fill = Fill{FillKind::Solid, &c, nullptr, nullptr, nullptr};
                    } else if constexpr (std::is_same_v<T, gfx::BeginGradientFill>) {
                        endPath();
                        fill = Fill{FillKind::Gradient, nullptr, &c, nullptr, nullptr};
                    } else if constexpr (std::is_same_v<T, gfx::BeginBitmapFill>) {
                        endPath();
                        fill = Fill{FillKind::Bitmap, nullptr, nullptr, &c, nullptr};
                    } else if constexpr (std::is_same_v<T, gfx::BeginShaderFill>) {
                        endPath();
                        fill = Fill{FillKind::Shader, nullptr, nullptr, nullptr, &c};
                    } else if constexpr (std::is_same_v<T, gfx::EndFill>) {
                        endPath();
                        fill = Fill{};
                    } else if constexpr (std::is_same_v<T, gfx::LineStyle>) {
                        // The open path is kept: changing the line affects the segments that
                        // follow but does not split the filled area.
                        line = c;
                    } else if constexpr (std::is_same_v<T, gfx::MoveTo>) {
                        // The start of a new outline is the index of the point about to be added.
                        // The first outline starts at 0, which the next line supplies when nothing
                        // has been recorded yet.
                        if (!path.empty()) subpaths.push_back(path.size() / 2);
                        if (subpaths.empty()) subpaths.push_back(0);
                        path.push_back(c.x);
                        path.push_back(c.y);
                        penX = c.x;
                        penY = c.y;
                    } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
                        // Drawing without a move starts from the pen, which keeps its place when a
                        // path is filled and cleared.
                        if (path.empty()) {
                            subpaths.push_back(0);
                            path.push_back(penX);
                            path.push_back(penY);
                        }
                        const double seg[4] = {penX, penY, c.x, c.y};
                        // Each segment is stroked at once with the line in force, so the style can
                        // change along one path.
                        stroke(seg, 2, false, line, st, blend());
                        path.push_back(c.x);
                        path.push_back(c.y);
                        penX = c.x;
                        penY = c.y;
                    } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
                        if (path.empty()) {
                            subpaths.push_back(0);
                            path.push_back(penX);
                            path.push_back(penY);
                        }
                        // The index of the pen's point, the last one before the curve is added.
                        // Stroking from there joins the curve's points to it.
                        size_t from = path.size() / 2 - 1;
                        Tessellator::curve(penX, penY, c.controlX, c.controlY, c.anchorX, c.anchorY, path);
                        // The address is taken after the curve has been added, since growing the
                        // list may move its storage.
                        stroke(path.data() + from * 2, path.size() / 2 - from, false, line, st, blend());
                        penX = c.anchorX;
                        penY = c.anchorY;
                    } else if constexpr (std::is_same_v<T, gfx::DrawRect>) {
                        drawShape(g, fill, line, st, blend(), true, c.x, c.y, c.width, c.height);
                    } else if constexpr (std::is_same_v<T, gfx::DrawRoundRect>) {
                        outline.clear();
                        Tessellator::roundRectOutline(c.x, c.y, c.width, c.height, c.ellipseWidth,
                                                      c.ellipseHeight, outline);
                        drawShape(g, fill, line, st, blend(), false, 0, 0, 0, 0);
                    } else if constexpr (std::is_same_v<T, gfx::DrawCircle>) {
                        outline.clear();
                        Tessellator::ellipseOutline(c.x, c.y, c.radius, c.radius, outline);
                        drawShape(g, fill, line, st, blend(), false, 0, 0, 0, 0);
                    } else if constexpr (std::is_same_v<T, gfx::DrawEllipse>) {
                        outline.clear();
                        // The command gives the bounding box, while the outline needs centre and
                        // radii: x 10 and width 40 become centre 30 and radius 20.
                        Tessellator::ellipseOutline(c.x + c.width / 2, c.y + c.height / 2, c.width / 2,
                                                    c.height / 2, outline);
                        drawShape(g, fill, line, st, blend(), false, 0, 0, 0, 0);
                    } else if constexpr (std::is_same_v<T, gfx::DrawTriangles>) {
                        drawTrianglesCommand(g, fill, c, st, blend());
                    } else if constexpr (std::is_same_v<T, gfx::DrawQuads>) {
                        drawQuadsCommand(g, fill, c, st, blend());
                    } else if constexpr (std::is_same_v<T, gfx::DrawQuadVertices>) {
                        drawQuadVerticesCommand(g, fill, c, st, blend());
                    } else if constexpr (std::is_same_v<T, gfx::OverrideBlendMode>) {
                        override = c.mode;
                    }
                },
                command);
        }
        // A list that ends without an end of fill still has its last path filled.
        endPath();
    }

    void drawBitmap(const Bitmap& bitmap, const DrawState& st) {
        drawBitmapData(bitmap.bitmapData, bitmap.smoothing, st);
    }

    void drawBitmapData(const std::shared_ptr<BitmapData>& bitmapData, bool smoothing, const DrawState& st) {
        if (!bitmapData || bitmapData->width() <= 0 || bitmapData->height() <= 0) return;
        const double w = bitmapData->width(), h = bitmapData->height();
        // Four corners clockwise from the top left, each as x, y, u, v, at one unit per bitmap
        // pixel. The object's matrix does all further scaling.
        vertices.assign({0, 0, 0, 0, static_cast<float>(w), 0, 1, 0, static_cast<float>(w),
                         static_cast<float>(h), 1, 1, 0, static_cast<float>(h), 0, 1});
        indices.assign({0, 1, 2, 2, 3, 0});
        singleInput[0] = {bitmapData,
                          smoothing ? Context3DTextureFilter::LINEAR : Context3DTextureFilter::NEAREST,
                          Context3DWrapMode::CLAMP};
        // The owner may be null here because it is read just for captured parameters, and none are
        // passed.
        drawShaded(*defaultShader, singleInput.data(), nullptr, nullptr, 4, st, st.blend);
        singleInput[0].bitmap.reset();
    }

    // Draws an object and then its children on top, depth first. The state it builds from its
    // parent's is handed on to the children, so alpha, matrix, colour transform and blend mode
    // reach the whole subtree.
    void renderObject(const DisplayObject& object, const DrawState& parent) {
        if (!object.visible) return;
        DrawState st;
        st.alpha = parent.alpha * object.alpha;
        // Nothing below can become visible again, as alpha is multiplied downwards, so the whole
        // subtree is skipped.
        if (st.alpha <= 0) return;
        st.matrix = object.localMatrix();
        // Order matters: a point goes through the object's own matrix first and then through its
        // parent's.
        st.matrix.concat(parent.matrix);
        st.colorTransform = parent.colorTransform;
        st.colorTransform.concat(object.transform.colorTransform);
        // A normal object takes its parent's mode, so setting a mode on a container applies to its
        // contents.
        st.blend = object.blendMode != BlendMode::NORMAL ? object.blendMode : parent.blend;

        const bool clipped = object.scrollRect.has_value();
        if (clipped) {
            // An empty clip hides the object and its children. Returning before pushClip keeps
            // pushes and pops in pairs.
            if (object.scrollRect->width <= 0 || object.scrollRect->height <= 0) return;
            pushClip(st.matrix, *object.scrollRect);
        }
        if (const Graphics* g = object.graphicsOrNull()) {
            if (!g->empty()) replay(*g, st);
        }
        if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) drawBitmap(*bitmap, st);
        if (const auto* field = dynamic_cast<const TextField*>(&object))
            drawBitmapData(field->renderedBitmap(), false, st);
        if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
            // Children come after the container's own graphics and inside its clip, and later
            // children cover earlier ones.
            for (const auto& child : container->children()) renderObject(*child, st);
        }
        if (clipped) popClip(st.matrix, *object.scrollRect);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

// Draws one frame; the renderer's context must be current. The first call also creates the GL
// objects. State that other code could have altered is set again each time rather than relied on
// from the frame before.
void Renderer::render(Stage& stage, int32_t width, int32_t height) {
    Impl& r = *impl_;
    if (!r.initialised) r.init();
    // Names released since the last frame are deleted here, where the context is known to be
    // current.
    flushGlDeletes(r.context);
    r.vbo.nextFrame();
    r.ibo.nextFrame();
    r.drawCalls = 0;
    // A minimised window can report a size of 0, which matrixFor would divide by.
    r.width = std::max(width, 1);
    r.height = std::max(height, 1);
    r.matrixFor(Matrix(), r.projection);
    // Forgets the cached mode, so the first draw sets blending even if something else changed it
    // between frames.
    r.currentBlend.reset();
    r.clipDepth = 0;
    r.clipStack.clear();
    r.scissorOn = false;

    glViewport(0, 0, r.width, r.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Both write masks and the scissor test also limit glClear, so they are opened up before it;
    // otherwise parts of the last frame could remain.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    const uint32_t c = stage.color;
    glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    DrawState root;
    for (const auto& child : stage.children()) r.renderObject(*child, root);
    // The last solid shapes are still in the batch. They must be drawn before the fences are
    // placed, so that the fences cover them.
    r.flushSolid();
    r.vbo.endFrame();
    r.ibo.endFrame();
    glUseProgram(0);
}

// Returns the framebuffer as straight ARGB words with the top row first. Negative sizes count as 0
// and give an empty result.
std::vector<uint32_t> Renderer::readPixels(int32_t width, int32_t height) {
    const size_t w = static_cast<size_t>(std::max(width, 0)), h = static_cast<size_t>(std::max(height, 0));
    std::vector<uint8_t> rgba(w * h * 4);
    std::vector<uint32_t> out(w * h);
    if (w == 0 || h == 0) return out;
    // Rows of four-byte pixels are a multiple of 4 long, so this alignment adds no padding and a
    // row takes exactly w * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (size_t y = 0; y < h; ++y) {
        // GL delivers the bottom row first, so the rows are read from the end: for h = 3, y = 0
        // takes row 2.
        const uint8_t* row = rgba.data() + (h - 1 - y) * w * 4;
        for (size_t x = 0; x < w; ++x) {
            uint32_t r = row[x * 4], g = row[x * 4 + 1], b = row[x * 4 + 2], a = row[x * 4 + 3];
            // Fully opaque pixels need no division, and fully transparent ones would divide by
            // zero.
            if (a != 0 && a != 255) {
                // Undoes the premultiplication, with half of a added for rounding: 100 at alpha
                // 128 gives 25564 / 128 = 199. The limit catches a channel that is larger than its
                // alpha.
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            out[y * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

int32_t Renderer::drawCalls() const {
    return impl_->drawCalls;
}

int32_t Renderer::shaderPrograms() const {
    return impl_->programs.alive();
}

}  // namespace platform::gl
