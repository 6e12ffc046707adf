// The GL driver's own cost of the sprite benchmark's quads, without the engine: N rotated,
// textured, tinted quads of 32 px drawn with the least a 2-D renderer can send (x, y, u, v in
// floats and a byte colour a vertex, a static index buffer, one program of two varyings, one draw
// call a frame). "submit" is the time on the calling thread from the clear to the flush (the
// vertex upload and the draw: what the driver does before its rasteriser takes over); "finish" is
// the wait for the rasteriser afterwards. Compare "submit" with bench_sprites' GL step on the
// same driver: it is the floor of that step.
//
//   bench_gl_floor [N ...]      (default N: 1000 10000 100000; GALLIUM_NOOP=1 for the no-op driver)

#include <SDL2/SDL.h>
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        std::exit(1);
    }
    return shader;
}

struct Vertex {
    float x, y, u, v;
    uint8_t color[4];
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000, 100000};

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) {
        std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
        return 1;
    }
    const char* vertexSource =
        "#version 120\nattribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 "
        "vc;\n"
        "void main() { vt = t; vc = c; gl_Position = vec4(p.x / 640.0 - 1.0, 1.0 - p.y / 360.0, 0.0, 1.0); "
        "}\n";
    const char* fragmentSource =
        "#version 120\nuniform sampler2D s; varying vec2 vt; varying vec4 vc;\n"
        "void main() { gl_FragColor = texture2D(s, vt) * vc; }\n";
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 1, "t");
    glBindAttribLocation(program, 2, "c");
    glLinkProgram(program);
    glUseProgram(program);

    // An offscreen colour target of the window's size, as the engine's offscreen stage draws to.
    GLuint target = 0, colour = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glViewport(0, 0, kWidth, kHeight);

    std::vector<uint32_t> texels(1024 * 1024, 0xFFFFFFFFu);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const char* noop = std::getenv("GALLIUM_NOOP");
    std::printf("mode: %s\n", (noop && *noop == '1') ? "GL, no-op driver" : "GL, offscreen");
    std::printf("%7s %9s %9s   (ns per quad per frame)\n", "N", "submit", "finish");
    for (int n : sizes) {
        std::vector<Vertex> vertices(static_cast<size_t>(n) * 4);
        std::vector<uint32_t> indices(static_cast<size_t>(n) * 6);
        for (int q = 0; q < n; ++q) {
            const auto b = static_cast<uint32_t>(q * 4);
            const uint32_t quad[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            for (int k = 0; k < 6; ++k) indices[static_cast<size_t>(q * 6 + k)] = quad[k];
        }
        GLuint vertexBuffer = 0, indexBuffer = 0;
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);

        double submit = 0, finish = 0;
        int measured = 0;
        for (int frame = 0; frame < 220; ++frame) {
            // Each quad turns a little every frame, so the driver sees new geometry each time.
            for (int q = 0; q < n; ++q) {
                const double angle = q * 0.37 + frame * 0.05;
                const double cx = (q * 97) % (kWidth - 64) + 32, cy = (q * 53) % (kHeight - 64) + 32;
                const double s = std::sin(angle) * 16, c = std::cos(angle) * 16;
                const double dx[4] = {-c + s, c + s, c - s, -c - s}, dy[4] = {-s - c, s - c, s + c, -s + c};
                const float u0 = static_cast<float>(q % 16) / 16, v0 = static_cast<float>(q / 16 % 16) / 16;
                const float du[4] = {0, 1.f / 16, 1.f / 16, 0}, dv[4] = {0, 0, 1.f / 16, 1.f / 16};
                for (int k = 0; k < 4; ++k)
                    vertices[static_cast<size_t>(q * 4 + k)] = {static_cast<float>(cx + dx[k]),
                                                                static_cast<float>(cy + dy[k]),
                                                                u0 + du[k],
                                                                v0 + dv[k],
                                                                {200, 120, 60, 200}};
            }
            const auto start = Clock::now();
            glClear(GL_COLOR_BUFFER_BIT);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                         vertices.data(), GL_STREAM_DRAW);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  reinterpret_cast<void*>(16));
            glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_INT, nullptr);
            glFlush();
            const auto submitted = Clock::now();
            glFinish();
            const auto finished = Clock::now();
            if (frame >= 20) {
                submit += std::chrono::duration<double, std::nano>(submitted - start).count();
                finish += std::chrono::duration<double, std::nano>(finished - submitted).count();
                ++measured;
            }
        }
        std::printf("%7d %9.0f %9.0f\n", n, submit / measured / n, finish / measured / n);
        std::fflush(stdout);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
    SDL_Quit();
    return 0;
}
