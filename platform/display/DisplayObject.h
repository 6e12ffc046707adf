#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/BlendMode.h"
#include "platform/display/LoaderInfo.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/geom/Transform.h"

namespace platform {

class DisplayObjectContainer;
class Graphics;
class Stage;

// A node of the display list. Position, scale, rotation (degrees, about the object's origin),
// alpha and the colour transform apply to the object and everything below it; scrollRect, when
// set, shows only that rectangle of the object's own space, moved to its origin.
// Objects are held by std::shared_ptr (containers own their children); parent and stage are
// observer pointers.
class DisplayObject : public EventDispatcher, public IBitmapDrawable {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;
    BlendMode blendMode = BlendMode::NORMAL;
    // Kept but not applied.
    std::vector<std::shared_ptr<BitmapFilter>> filters;
    Transform transform;
    std::optional<Rectangle> scrollRect;
    bool cacheAsBitmap = false;

    DisplayObjectContainer* get_parent() const { return parent_; }
    // The stage this object is on, or nullptr.
    Stage* get_stage() const;
    // The application's load (every object shares it).
    const LoaderInfo& get_loaderInfo() const { return LoaderInfo::application(); }
    DisplayObject* get_root() const;

    // Bounds of the object's drawing and children in its parent's space.
    double get_width() const;
    double get_height() const;
    // Scales the object so its bounds get that size (nothing when the bounds are empty).
    void set_width(double value);
    void set_height(double value);

    // The stage's mouse position in this object's space.
    double get_mouseX() const;
    double get_mouseY() const;

    // The transform from this object's space to its parent's (x, y, scale, rotation, scrollRect).
    Matrix localMatrix() const;
    // The transform from this object's space to the stage.
    Matrix concatenatedMatrix() const;
    Point globalToLocal(const Point& point) const;
    Point localToGlobal(const Point& point) const;
    // Bounds in the space of `targetCoordinateSpace` (the stage's when null).
    Rectangle getBounds(const DisplayObject* targetCoordinateSpace) const;

    // The vector drawing of a Shape or Sprite, nullptr for other objects.
    virtual Graphics* graphicsOrNull() { return nullptr; }
    virtual const Graphics* graphicsOrNull() const { return nullptr; }

    // Bubbling events travel from the target up through its parents.
    bool dispatchEvent(Event& event) override;

    // Renders this object's drawing and its children into a bitmap on the CPU.
    void drawToBitmap(BitmapData& target, const Matrix& matrix, const ColorTransform& colorTransform,
                      std::optional<BlendMode> blendMode, const Rectangle* clipRect,
                      bool smoothing) const override;

    // Adds the bounds of this object's content (own drawing and children), seen through m, to r.
    virtual void collectBounds(const Matrix& m, std::optional<Rectangle>& r) const;

protected:
    virtual void setStage(Stage* stage);
    // Forgets the stage without events (the stage itself is going away).
    virtual void forgetStage() { stage_ = nullptr; }

private:
    friend class DisplayObjectContainer;
    friend class Stage;

    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
};

}  // namespace platform
