#pragma once

#include <memory>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/debug/interaction/tools/Tool.h"

namespace flixel::math {
class FlxPoint;
class FlxRect;
}  // namespace flixel::math

namespace flixel::system::debug::interaction::tools {

// Selects game objects by a click or by dragging a rectangle; with Control held the hits are
// toggled in the selection instead of replacing it.
class Pointer : public Tool {
public:
    Pointer();

    Tool& init(Interaction& brain) override;
    void update() override;
    void draw() override;

    void startSelection();
    void cancelSelection();
    void stopSelection(bool find = true);
    void calculateSelectionArea();
    void handleItemAddition(const std::vector<FlxBasicPtr>& items);
    void updateConsoleSelection() {}

    std::shared_ptr<math::FlxPoint> _selectionStartPoint;
    std::shared_ptr<math::FlxPoint> _selectionEndPoint;
    bool _selectionHappening = false;
    bool _selectionCancelled = false;
    std::shared_ptr<math::FlxRect> _selectionArea;
    std::vector<FlxBasicPtr> _itemsInSelectionArea;
};

}  // namespace flixel::system::debug::interaction::tools
