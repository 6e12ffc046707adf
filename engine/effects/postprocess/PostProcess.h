#pragma once

#include <memory>
#include <string>

namespace platform {
class Rectangle;
}

namespace flixel::effects::postprocess {

// A full-screen pass over the finished picture. This engine keeps it inert: it holds no shader and
// no buffers and draws nothing, so code written against it runs and frames stay as drawn.
class PostProcess {
public:
    explicit PostProcess(const std::string& fragmentShader = "") { (void)fragmentShader; }

    void enable(const std::shared_ptr<PostProcess>& to = nullptr) { (void)to; }
    void update(double elapsed) { (void)elapsed; }
    void render(const platform::Rectangle& rect) { (void)rect; }
    void capture() {}
    void rebuild() {}
    void setUniform(const std::string& uniform, double value) {
        (void)uniform;
        (void)value;
    }
    void set_to(const std::shared_ptr<PostProcess>& value) { (void)value; }
};

}  // namespace flixel::effects::postprocess
