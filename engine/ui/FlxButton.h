#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/text/FlxText.h"
#include "engine/ui/FlxTypedButton.h"

namespace flixel::ui {

// A button with a text label: 8-point default font, dark grey, centred on an 80-pixel field.
class FlxButton : public FlxTypedButton<text::FlxText> {
public:
    FlxButton(double x = 0, double y = 0, const std::optional<std::string>& text = std::nullopt,
              std::function<void()> onClick = nullptr);

    // The label's text; none without a label.
    std::optional<std::string> get_text() const;
    // Without a label a text makes one; none makes nothing.
    std::optional<std::string> set_text(const std::optional<std::string>& value);

    void resetHelpers() override;

protected:
    void initLabel(const std::optional<std::string>& text);
};

}  // namespace flixel::ui
