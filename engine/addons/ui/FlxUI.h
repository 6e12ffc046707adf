#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/Xml.h"
#include "engine/addons/ui/interfaces/IEventGetter.h"
#include "engine/addons/ui/interfaces/IFireTongue.h"
#include "engine/addons/ui/interfaces/IFlxUIState.h"
#include "engine/addons/ui/interfaces/IFlxUIWidget.h"

namespace flixel::addons::ui {

class FlxUI;
using FlxUIPtr = std::shared_ptr<FlxUI>;

// The layout container: a UI group that keeps its widgets, groups, definitions, modes and
// variables by name, falls back to a parent layout for every lookup, and sends its own events and
// requests to its owner (a UI screen, or the parent layout).
class FlxUI : public FlxUIGroup, public interfaces::IEventGetter {
public:
    using TextFallback =
        std::function<std::string(const std::string& flag, const std::string& context, bool safe)>;
    using Variables = std::map<std::string, std::string>;
    template <class T>
    using Index = std::optional<std::map<std::string, T>>;

    bool do_safe_input_delay = true;
    double safe_input_delay_time = 0.01;
    bool failed = false;
    double failed_by = 0;
    std::optional<std::string> liveFilePath;
    TextFallback getTextFallback;
    std::optional<std::vector<std::vector<interfaces::IFlxUIWidgetPtr>>> cursorLists;

    // The file path is accepted for the live-reload hook but not stored.
    explicit FlxUI(const Xml& data = Xml(), interfaces::IEventGetter* ptr = nullptr,
                   FlxUI* superIndex = nullptr, std::shared_ptr<interfaces::IFireTongue> tongue = nullptr,
                   const std::string& liveFilePath = "",
                   const std::optional<Variables>& uiVars = std::nullopt);
    ~FlxUI() override;

    // Reads a layout document; with none the layout stays empty and reports "finish_load".
    void load(const Xml& data);
    // A nested layout that reports to, and looks things up in, this one.
    FlxUIPtr createUI(const Xml& data = Xml());

    // Registry.
    bool addAsset(const interfaces::IFlxUIWidgetPtr& asset, const std::string& key,
                  const std::string& group_name = "", bool recursive = false);
    interfaces::IFlxUIWidgetPtr getAsset(const std::string& key, bool recursive = true) const;
    bool hasAsset(const std::string& key, bool recursive = true) const;
    FlxUIGroupPtr getGroup(const std::string& key, bool recursive = true) const;
    FlxUIGroupPtr getAssetGroup(const std::string& key = "",
                                const interfaces::IFlxUIWidgetPtr& thing = nullptr) const;
    std::vector<interfaces::IFlxUIWidgetPtr> getAllAssets() const;
    std::vector<std::string> getAssetKeys() const;
    std::optional<std::vector<interfaces::IFlxUIWidgetPtr>> getAssetsWithTag(const std::string& tag) const;
    interfaces::IFlxUIWidgetPtr replaceAsset(const std::string& key,
                                             const interfaces::IFlxUIWidgetPtr& replace, bool center_x = true,
                                             bool center_y = true, bool destroy_old = true);
    void replaceInGroup(const std::shared_ptr<FlxSprite>& old, const std::shared_ptr<FlxSprite>& replace,
                        bool splice = false);
    void _addTags(const std::vector<std::string>& tags, const std::string& name);

    // Events and requests.
    void getEvent(const std::string& name, interfaces::IFlxUIWidget* sender, const platform::Dynamic& data,
                  const platform::Dynamic& params = {}) override;
    void callEvent(const std::string& name, interfaces::IFlxUIWidget* sender, const platform::Dynamic& data,
                   const platform::Dynamic& params = {}) {
        getEvent(name, sender, data, params);
    }
    platform::Dynamic getRequest(const std::string& name, interfaces::IFlxUIWidget* sender,
                                 const platform::Dynamic& data,
                                 const platform::Dynamic& params = {}) override;
    // These go to the innermost open screen when it is a UI screen, else nowhere.
    static void event(const std::string& name, interfaces::IFlxUIWidget* sender,
                      const platform::Dynamic& data, const platform::Dynamic& params = {});
    static platform::Dynamic request(const std::string& name, interfaces::IFlxUIWidget* sender,
                                     const platform::Dynamic& data, const platform::Dynamic& params = {});
    static void forceFocus(bool focused, const interfaces::IFlxUIWidgetPtr& thing);
    static interfaces::IFlxUIState* getLeafUIState();
    static std::shared_ptr<interfaces::IFireTongue> __getTongue();
    bool get_isRoot() const;

    // Focus, translation, text.
    interfaces::IFlxUIWidgetPtr get_focus() const { return _focus; }
    interfaces::IFlxUIWidgetPtr set_focus(interfaces::IFlxUIWidgetPtr widget);
    virtual void onFocus(const interfaces::IFlxUIWidgetPtr& widget);
    virtual void onFocusLost(const interfaces::IFlxUIWidgetPtr& widget);
    void setWidgetSuppression(const std::shared_ptr<FlxSprite>& asset,
                              interfaces::IFlxUIWidget* butNotThisOne, bool suppressed = true);
    std::shared_ptr<interfaces::IFireTongue> get_tongue() const { return _ptr_tongue; }
    std::shared_ptr<interfaces::IFireTongue> set_tongue(std::shared_ptr<interfaces::IFireTongue> tongue);
    std::string getText(const std::string& flag, const std::string& context = "data", bool safe = true,
                        const std::string& code = "") const;
    // Font paths and sizes through the innermost UI screen's translation service, when it has one.
    static std::string font(const std::string& str, const std::string& style = "",
                            const std::string& extension = ".ttf");
    static int32_t fontSize(const std::string& str, int32_t size);
    static std::string fontStr(const std::string& str, const std::string& style = "");
    // Case codes: "u" upper, "l" lower, "fu" first letter upper, "fu_" every word's first letter.
    static std::string formatFromCode(const std::string& text, const std::string& code);

    // Parent, variables, mode.
    void setSuperIndex(FlxUI* parent) { _superIndexUI = parent; }
    void setVariable(const std::string& key, const std::string& value);
    std::optional<std::string> getVariable(const std::string& key, bool recursive = true) const;
    const std::string& get_currMode() const { return _curr_mode; }
    const std::string& set_currMode(const std::string& mode);
    void setMode(const std::string& mode, const std::string& target = "");

    // Drops the cached bitmaps this layout made.
    void cleanup();
    void addToCleanup(const std::string& key);

    void destroy() override;
    void update(double elapsed) override;

    // Read by the screens and the layout loaders.
    std::shared_ptr<interfaces::IFireTongue> _ptr_tongue;
    Xml _data;
    bool _postLoaded = false;
    double _pointX = 1.0;
    double _pointY = 1.0;
    Index<FlxUIGroupPtr> _group_index;
    Index<interfaces::IFlxUIWidgetPtr> _asset_index;
    Index<std::vector<std::string>> _tag_index;
    Index<Xml> _definition_index;
    std::optional<Variables> _variable_index;
    Index<Xml> _mode_index;
    std::string _curr_mode;
    interfaces::IEventGetter* _ptr = nullptr;  // owner (observer)
    FlxUI* _superIndexUI = nullptr;            // parent layout (observer; it holds this one)
    double _safe_input_delay_elapsed = 0;
    std::optional<std::vector<Xml>> _failure_checks;
    std::optional<std::vector<std::string>> _assetsToCleanUp = std::vector<std::string>();
    std::optional<std::vector<std::string>> _scaledAssets = std::vector<std::string>();

protected:
    void _postLoad(const Xml& data);
    void _onFinishLoad();
    void _tongueSet(const std::vector<std::shared_ptr<FlxSprite>>& list,
                    const std::shared_ptr<interfaces::IFireTongue>& tongue);

private:
    interfaces::IFlxUIWidgetPtr _focus;
    // Set while "post_load" is being handed down, so hand-wired cycles stop there.
    bool _passingPostLoad = false;
};

}  // namespace flixel::addons::ui
