#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/interfaces/ICursorPointable.h"
#include "engine/addons/ui/interfaces/IFlxUIButton.h"
#include "engine/addons/ui/interfaces/IFlxUIClickable.h"
#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "engine/addons/ui/interfaces/IResizable.h"
#include "engine/input/FlxInput.h"
#include "engine/ui/FlxTypedButton.h"
#include "platform/Dynamic.h"

namespace platform {
class BitmapData;
}

namespace flixel::addons::ui {

// The UI library's button: the engine's button with an optional toggle (three more states, a
// second label), a label colour and visibility per state, a centring offset for the label, a
// mouse-over input of its own and widget events. Its skins (nine-slice paintings, stacked frame
// sheets, one image per state, a transparent placeholder) are shared through FlxG.bitmap under
// keys made of everything that decides their pixels. Built for two label types: FlxSprite and
// FlxUIText.
template <class T>
class FlxUITypedButton : public flixel::ui::FlxTypedButton<T>,
                         public interfaces::IFlxUIButton,
                         public interfaces::IResizable,
                         public interfaces::IFlxUIWidget,
                         public interfaces::IFlxUIClickable,
                         public interfaces::IHasParams,
                         public interfaces::ICursorPointable {
    using Base = flixel::ui::FlxTypedButton<T>;

public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;
    using Slice9 = std::vector<int32_t>;
    using Slice9List = std::vector<std::optional<Slice9>>;

    static constexpr const char* CLICK_EVENT = "click_button";
    static constexpr const char* OVER_EVENT = "over_button";
    static constexpr const char* DOWN_EVENT = "down_button";
    static constexpr const char* OUT_EVENT = "out_button";

    // 1: the height follows the width; any other value: the width follows the height.
    int32_t resize_ratio_axis = 1;
    // Tile flags handed to the nine-slice painter.
    int32_t tile = 0;
    // Pressed while the pointer is over the button.
    input::FlxInput inputOver{0};
    bool round_labels = true;
    std::shared_ptr<T> toggle_label;  // written through set_toggle_label
    bool _autoCleanup = true;
    // Frame keys put in FlxG.bitmap while a skin is cut; gone once it is loaded.
    std::optional<std::vector<std::optional<std::string>>> _assetsToCleanup =
        std::vector<std::optional<std::string>>();
    bool _no_graphic = false;
    int32_t _src_w = 0;
    int32_t _src_h = 0;
    std::optional<std::vector<int32_t>> _frame_indeces;
    std::optional<Slice9List> _slice9_arrays;
    std::optional<std::vector<std::string>> _slice9_assets;
    math::FlxPointPtr _centerLabelOffset;

    explicit FlxUITypedButton(double x = 0, double y = 0, std::function<void()> onClick = nullptr);

    // --- state ---
    bool get_toggled() const override { return toggled; }
    bool set_toggled(bool value) override;
    std::shared_ptr<FlxSprite> get_toggleLabelSprite() const override { return toggle_label; }
    std::shared_ptr<FlxSprite> set_toggle_label(const std::shared_ptr<FlxSprite>& value) override;
    bool get_justMousedOver() const override {
        return inputOver.current == input::FlxInputState::JUST_PRESSED;
    }
    bool get_justMousedOut() const override {
        return inputOver.current == input::FlxInputState::JUST_RELEASED;
    }
    bool get_mouseIsOver() const override { return inputOver.get_pressed(); }
    bool get_mouseIsOut() const override { return inputOver.get_released(); }
    int32_t get_status() const override { return flixel::ui::FlxTypedButtonBase::get_status(); }
    int32_t set_status(int32_t value) override { return flixel::ui::FlxTypedButtonBase::set_status(value); }
    bool get_skipButtonUpdate() const override { return skipButtonUpdate; }
    bool set_skipButtonUpdate(bool value) override { return skipButtonUpdate = value; }
    const platform::Dynamic& get_params() const override { return params; }
    const platform::Dynamic& set_params(const platform::Dynamic& value) override { return params = value; }

    // --- label placement ---
    void setAllLabelOffsets(double x, double y);
    void setCenterLabelOffset(double x, double y);
    // A pooled copy the caller owns.
    math::FlxPointPtr getCenterLabelOffset() const;
    void autoCenterLabel() override;
    // The label on show now (the toggled one while toggled), making it the visible one.
    std::shared_ptr<T> fetchAndShowCorrectLabel();
    void forceStateHandler(const std::optional<std::string>& event) override;

    // --- engine overrides ---
    void update(double elapsed) override;
    void updateButton() override;
    void updateStatusAnimation() override;
    void draw() override;
    bool set_visible(bool value) override;
    double set_x(double value) override;
    double set_y(double value) override;
    void destroy() override;
    void onUpHandler() override;
    void onDownHandler() override;
    void onOverHandler() override;
    void onOutHandler() override;
    void graphicLoaded() override;

    // --- skins ---
    void loadGraphicSlice9(std::optional<std::vector<std::string>> assets = std::nullopt, int32_t w = 80,
                           int32_t h = 20, std::optional<Slice9List> slice9 = std::nullopt, int32_t tile = 0,
                           double resize_ratio = -1, bool isToggle = false, int32_t src_w = 0,
                           int32_t src_h = 0,
                           std::optional<std::vector<int32_t>> frame_indeces = std::nullopt) override;
    void loadGraphicsUpOverDown(const graphics::FlxGraphicAsset& asset, bool for_toggle = false,
                                const std::optional<std::string>& key = std::nullopt) override;
    void loadGraphicsMultiple(std::vector<std::optional<std::string>> assets,
                              const std::optional<std::string>& key = std::string()) override;
    BitmapDataPtr grabButtonFrame(const BitmapDataPtr& all_frames, int32_t button_state,
                                  bool for_toggle = false, int32_t src_w = 0, int32_t src_h = 0,
                                  const std::optional<std::string>& key = std::nullopt);
    static BitmapDataPtr assembleButtonFrames(const BitmapDataPtr& up, const BitmapDataPtr& over,
                                              const BitmapDataPtr& down);
    static BitmapDataPtr combineToggleBitmaps(const BitmapDataPtr& normal, const BitmapDataPtr& toggled);
    void resize(double w, double h) override;
    void doResize(double w, double h, bool redraw = true);
    // The label colours and visibility, the centring and per-state offsets and alphas.
    virtual void copyStyle(FlxUITypedButton& other);
    void copyGraphic(FlxUITypedButton& other);
    static BitmapDataPtr getBmp(const graphics::FlxGraphicAsset& asset);
    void addToCleanup(const std::optional<std::string>& key);
    void cleanup();

    // The cache keys a skin is stored under (text forms as the keys spell them).
    static std::string keyText(const std::optional<std::vector<std::string>>& assets);
    static std::string keyText(const std::optional<Slice9List>& slice9);
    static std::string keyText(const std::optional<std::vector<int32_t>>& ints);

protected:
    // For subclasses that show no engine default image: nothing is loaded at construction.
    struct NoDefaultGraphic {};
    FlxUITypedButton(NoDefaultGraphic, double x, double y, std::function<void()> onClick);

    bool toggled = false;
    bool skipButtonUpdate = false;
    platform::Dynamic params;

private:
    void initFields();
    // Steps 3 to 5 of every handler: mouse-over input, label visibility and colour, the event.
    void afterHandler(const char* event, int32_t state, int32_t overChange);
    void placeLabels(bool onX, bool onY);
    double roundLabel(double v) const;
    // Builds the skin; false (with a log line) when it cannot, leaving the old graphic.
    bool buildSlice9(std::vector<std::string> assets, int32_t w, int32_t h, std::optional<Slice9List> slice9);
};

}  // namespace flixel::addons::ui
