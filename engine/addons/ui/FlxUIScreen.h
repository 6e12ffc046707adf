#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICursor.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/interfaces/IFlxUIState.h"
#include "engine/core/FlxG.h"
#include "platform/Error.h"

namespace flixel::addons::ui {

// What the UI state and the UI substate share: the layout, its tooltips and cursor, texts, the
// resize countdown and the widget-event defaults. `Screen` is the concrete screen (for its own
// reloadUI, createUI, onCursorEvent and resize countdown); `Base` the screen class it extends.
template <class Screen, class Base>
class FlxUIScreen : public Base, public interfaces::IFlxUIState {
public:
    using TextFallback = FlxUI::TextFallback;

    bool destroyed = false;
    std::shared_ptr<FlxUICursor> cursor;
    bool _makeCursor = false;
    std::shared_ptr<FlxUITooltipManager> tooltips;
    std::string _xml_id;
    FlxUIPtr _ui;
    std::shared_ptr<interfaces::IFireTongue> _tongue;
    bool reload_ui_on_resize = false;
    bool _reload = false;
    int32_t _reload_countdown = 0;
    TextFallback getTextFallback;

    using Base::Base;

    void update(double elapsed) override {
        Base::update(elapsed);
        if (tooltips) tooltips->update(elapsed);
        if (_reload && _reload_countdown > 0) {
            if (--_reload_countdown == 0) self().reloadUI();
        }
    }

    void onResize(int32_t width, int32_t height) override {
        if (!reload_ui_on_resize) return;
        FlxG::resizeGame(width, height);
        _reload_countdown = Screen::kResizeReloadUpdates;
        _reload = true;
    }

    void getEvent(const std::string&, interfaces::IFlxUIWidget*, const platform::Dynamic&,
                  const platform::Dynamic& = {}) override {}
    platform::Dynamic getRequest(const std::string&, interfaces::IFlxUIWidget*, const platform::Dynamic&,
                                 const platform::Dynamic& = {}) override {
        return platform::Dynamic();
    }
    void forceFocus(bool focused, const interfaces::IFlxUIWidgetPtr& thing) override {
        if (_ui) _ui->set_focus(focused ? thing : nullptr);
    }
    std::shared_ptr<FlxUITooltipManager> get_tooltips() const override { return tooltips; }
    // A hook for screens that want to know of a tooltip; nothing calls it here.
    virtual void onShowTooltip(const std::shared_ptr<FlxUITooltip>&) {}
    std::shared_ptr<FlxUICursor> get_cursor() const override { return cursor; }
    std::shared_ptr<interfaces::IFireTongue> get_tongue() const override { return _tongue; }

    std::string getText(const std::string& flag, const std::string& context = "ui", bool safe = true) const {
        if (_tongue) return _tongue->get(flag, context, safe);
        if (getTextFallback) return getTextFallback(flag, context, safe);
        return flag;
    }

    virtual std::shared_ptr<FlxUICursor> createCursor() {
        return std::make_shared<FlxUICursor>(
            [this](const std::string& code, interfaces::IFlxUIWidget* widget) {
                self().onCursorEvent(code, widget);
            });
    }

    void cleanup() {
        if (_ui) _ui->cleanup();
    }

protected:
    Screen& self() { return static_cast<Screen&>(*this); }

    // A fresh, empty layout added to the screen.
    void addEmptyUI() {
        _ui = self().createUI(Xml(), this, nullptr, _tongue, "");
        this->add(_ui);
    }

    // Loads the layout document named by _xml_id, or else a path of its own; null when neither exists.
    Xml findLayoutDocument() const {
        Xml data = U::xml(_xml_id);
        if (!data) data = U::xml(_xml_id, "xml", true, "");
        return data;
    }

    // An error raised while reading the document keeps its message and names the document.
    void loadLayout(const Xml& data) {
        try {
            _ui->load(data);
        } catch (const platform::Error& e) {
            if (_xml_id.empty()) throw;
            throw platform::Error(std::string(e.what()) + " (layout document \"" + _xml_id + "\")");
        }
    }

    void attachCursor() {
        if (cursor && _ui) {
            this->add(cursor);
            cursor->addWidgetsFromUI(*_ui);
            cursor->findVisibleLocation(0);
        }
    }

    void destroyUI() {
        if (_ui) {
            _ui->destroy();
            this->remove(_ui, true);
            _ui = nullptr;
        }
    }

    void destroyTooltips() {
        if (tooltips) {
            tooltips->destroy();
            tooltips = nullptr;
        }
    }

    // Replaces the layout with an empty one and returns the document to load into it.
    Xml rebuildUI() {
        if (_ui) {
            this->remove(_ui, true);
            _ui->destroy();
            _ui = nullptr;
        }
        addEmptyUI();
        return U::xml(_xml_id);
    }

    void endReload() {
        _reload = false;
        _reload_countdown = 0;
    }
};

}  // namespace flixel::addons::ui
