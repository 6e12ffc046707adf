#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/addons/ui/Anchor.h"
#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/ButtonLabelStyle.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/addons/ui/Rounding.h"
#include "engine/addons/ui/TooltipDef.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/Xml.h"
#include "engine/addons/ui/interfaces/IEventGetter.h"
#include "engine/addons/ui/interfaces/IFireTongue.h"
#include "engine/addons/ui/interfaces/IFlxUIButton.h"
#include "engine/addons/ui/interfaces/IFlxUIState.h"
#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxColor.h"

namespace platform {
class BitmapData;
}

namespace flixel::text {
class FlxText;
}

namespace flixel::addons::ui {

class FlxUI;
class FlxUI9SliceSprite;
class FlxUICheckBox;
class FlxUIDropDownMenu;
class FlxUITabMenu;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUIRadioGroup;
class FlxUIBar;
class FlxUILine;
class FlxUITileTest;
class FlxUIRegion;
class FlxUISprite;
class FlxUIText;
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

    // --- documents: elements, definitions, parameters ---

    // Builds one element (a widget, or an action on existing ones) from its prepared form.
    interfaces::IFlxUIWidgetPtr _loadThing(const std::string& type, const Xml& data);
    // Defaults, one definition level and node changes merged in; null when the load test fails.
    Xml _loadThingGetInfo(const Xml& data);
    // A copy of the definition with the element's attributes, node name, name and children over it.
    static Xml consolidateData(const Xml& data, const Xml& definition, bool combineUniqueChildren = false);
    Xml getDefinition(const std::string& key, bool recursive = true) const;
    // The "param" children as an array of typed values ordered by "sort" (stable), or null.
    static platform::Dynamic getParams(const Xml& data);
    static int32_t sortParams(int32_t a, int32_t b) { return a < b ? -1 : (b < a ? 1 : 0); }
    // One element of the element pass: a "load_if" block or a widget to build, name and place.
    void _loadSub(const Xml& data, int32_t iteration = 0);
    void _postLoadThing(const std::string& type, const Xml& data, int32_t iteration = 0);
    // Tooltips: a widget's "tooltip" child becomes a record registered with the innermost UI
    // screen's tooltip manager (a check box's for its button). Records start from the
    // "default:tooltip" definition and a "use_def" one; a null element reads the default alone.
    void _loadTooltip(const interfaces::IFlxUIWidgetPtr& thing, const Xml& data);
    TooltipDefPtr _loadTooltipData(const Xml& tNode);
    void _loadTooltipText(const Xml& node, const std::string& field, TooltipDef& tt);
    void _loadTooltipStyle(const Xml& node, TooltipDef& tt);

    // --- sizes and expressions ---

    struct Operation {
        std::string before;
        std::string op;
        double operand = 0;
        bool points = false;
    };
    double _getDataSize(const std::string& target, const std::string& str, double default_ = 0);
    double _getStretch(int32_t index, const std::string& target, const std::string& str);
    std::optional<Operation> _getOperation(const std::string& str);
    static double _doOperation(double a, const std::string& op, double b);
    double _getAnchorPos(const interfaces::IFlxUIWidget* thing, const std::string& axis,
                         const std::string& str);
    double getAssetProperty(int32_t index, const std::string& target, const std::string& str);
    double _loadWidth(const Xml& data, double default_ = 10, const std::string& str = "width",
                      const std::string& defaultRound = "");
    double _loadHeight(const Xml& data, double default_ = 10, const std::string& str = "height",
                       const std::string& defaultRound = "");
    double _loadX(const Xml& data, double default_ = 0) { return _loadWidth(data, default_, "x"); }
    double _loadY(const Xml& data, double default_ = 0) { return _loadHeight(data, default_, "y"); }
    static Rounding getRound(const Xml& data, const std::string& default_ = "");
    static double doRound(double value, Rounding round);
    std::optional<MaxMinSize> calcMaxMinSize(const Xml& data, std::optional<double> width = std::nullopt,
                                             std::optional<double> height = std::nullopt);
    static void _resizeThing(const interfaces::IFlxUIWidgetPtr& thing, const MaxMinSize& bounds);
    static math::FlxPointPtr getResizeRatio(const Xml& data, int32_t defaultAxis = 1);
    int32_t screenWidth() const;
    double screenHeight() const;
    void _sendTo(const interfaces::IFlxUIWidgetPtr& thing, int32_t dir);
    void sendToBack(const std::string& key, bool recursive = true);
    void sendToFront(const std::string& key, bool recursive = true);

    // --- placement, alignment, changes, failure checks ---

    // Raises platform::Error naming the element when the widget (or a centring target) is no
    // engine object.
    void _loadPosition(const Xml& data, const interfaces::IFlxUIWidgetPtr& thing);
    void _loadGlobals(const Xml& data, const interfaces::IFlxUIWidgetPtr& thing);
    void _loadPointSize(const Xml& data);
    void _alignThing(const Xml& data, bool suppressError = false);
    void _doAlign(const std::vector<std::string>& objects, const std::string& axis, double spacing,
                  bool resize, const math::FlxPointPtr& bounds, bool allowGrow = true,
                  bool allowShrink = true);
    bool _checkFailure(const Xml& data);
    void _changeThing(const Xml& data);
    void _changeParamsThing(const Xml& data);

    // --- attribute readers ---

    // Raises "U.parseHex() unable to parse hex String <text>" for text that is no colour.
    util::FlxColor _loadColor(const Xml& data, const std::string& colorName = "color",
                              util::FlxColor default_ = util::FlxColor(0xFFFFFFFFu));
    // A pooled point; the caller owns it.
    static math::FlxPointPtr _loadCompass(const Xml& data, const std::string& att = "resize_point");
    static std::optional<std::string> _loadFontFace(const Xml& data);
    FontDefPtr _loadFontDef(const Xml& data);
    BorderDefPtr _loadBorder(const Xml& data);
    AnchorPtr _loadAnchor(const Xml& data);
    // A copy of the rectangle "x,y,w,h" of an image; null unless the text has four pieces and
    // the image exists.
    static std::shared_ptr<platform::BitmapData> _loadBitmapRect(const std::string& source,
                                                                 const std::string& rect_str);

    // --- shortcuts ---

    std::shared_ptr<flixel::text::FlxText> getFlxText(const std::string& key, bool recursive = true) const;
    interfaces::IFlxUIWidgetPtr removeAsset(const std::string& key, bool destroy = true);
    void showAsset(const std::string& key, bool visible, std::optional<bool> active = std::nullopt);
    void showGroup(const std::string& key, bool visible, std::optional<bool> active = std::nullopt);
    bool toggleShow(const std::string& key);
    ButtonLabelStyle getLabelStyleFromData(const Xml& data);
    std::optional<ButtonLabelStyle> getLabelStyleFromDefinition(const std::string& key,
                                                                bool recursive = true);
    static Xml unparentXML(const Xml& data) { return U::unparentXML(data); }
    static int32_t thisWidth();
    static int32_t thisHeight();
    static interfaces::IFlxUIWidgetPtr _center(const interfaces::IFlxUIWidgetPtr& thing, bool X = true,
                                               bool Y = true);
    static void _delta(const interfaces::IFlxUIWidgetPtr& thing, double X = 0, double Y = 0);

    // --- load conditions ---

    struct VarValue {
        std::string variable;
        std::string value;
        std::string op;
    };
    bool _loadTest(const Xml& data);
    bool _loadTestSub(const Xml& data);
    static std::optional<VarValue> parseVarValue(const std::string& varString);
    bool checkVariable(const std::string& key, const std::string& value, const std::string& type,
                       const std::string& op = "==", bool recursive = true) const;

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
    void callEvent(const std::string& name_, interfaces::IFlxUIWidget* sender, const platform::Dynamic& data,
                   const platform::Dynamic& params = {}) {
        getEvent(name_, sender, data, params);
    }
    platform::Dynamic getRequest(const std::string& name, interfaces::IFlxUIWidget* sender,
                                 const platform::Dynamic& data,
                                 const platform::Dynamic& params = {}) override;
    interfaces::IFlxUIWidgetPtr getWidgetRequest(const std::string& name, interfaces::IFlxUIWidget* sender,
                                                 const WidgetRequest& request) override;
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
    Xml getMode(const std::string& key, bool recursive = true) const;
    // A widget or group name, a comma-separated list of them, or "*" for every widget.
    void showThing(const std::string& key, bool visibility = true, std::optional<bool> active = std::nullopt);
    // Per-locale, per-build and per-window attribute changes; a copy when anything applies.
    Xml applyNodeConditionals(const Xml& info);
    Xml applyNodeChanges(const Xml& data, const std::string& nodeName);

    // Drops the cached bitmaps this layout made.
    void cleanup();
    void addToCleanup(const std::string& key);
    void addToScaledAssets(const std::string& key);

    // --- image sources ---

    // The image key of an element's source: a copy made by the first "scale" child that fits the
    // screen's shape (recorded in the scaled assets), else the plain graphics path, else empty.
    std::string loadScaledSrc(const Xml& data, const std::string& attr = "src",
                              const std::string& scaleAttr = "scale", int32_t tilesW = 1, int32_t tilesH = 1);
    // The nine-slice grid [x1, y1, x2, y2] of the source fitted to the picture actually used.
    std::optional<std::vector<int32_t>> load9SliceSprite_scaleSub(std::optional<std::vector<int32_t>> slice9,
                                                                  const Xml& data, const std::string& graphic,
                                                                  const std::string& attr = "src");
    static bool loadSmooth(const Xml& data, bool default_);
    // 0 none, 0x01 vertical, 0x10 horizontal, 0x11 both.
    static int32_t _loadTileRule(const Xml& data);
    double _loadScale(const Xml& data, double default_ = 1, const std::string& str = "scale");
    double _loadScaleX(const Xml& data, double default_ = 1);
    double _loadScaleY(const Xml& data, double default_ = 1);

    // --- element loaders ---

    // A picture, a picture scaled to the size asked, or a rectangle of one colour.
    std::shared_ptr<FlxUISprite> _loadSprite(const Xml& data);
    // Null when the width or the height comes out 0.
    std::shared_ptr<FlxUI9SliceSprite> _load9SliceSprite(const Xml& data, const std::string& ownerKind = "");
    // A frame of one colour, shared through the graphics cache by size, colour and thickness.
    std::shared_ptr<FlxUISprite> _loadBox(const Xml& data);
    std::shared_ptr<FlxUIText> _loadText(const Xml& data);
    std::shared_ptr<FlxUIBar> _loadBar(const Xml& data);
    std::shared_ptr<FlxUILine> _loadLine(const Xml& data);
    std::shared_ptr<FlxUITileTest> _loadTileTest(const Xml& data);
    std::string _loadString(const Xml& data, const std::string& att);
    std::shared_ptr<FlxUIRegion> _loadRegion(const Xml& data);
    // A text button, or a sprite button when the element has a "sprite" child; never null.
    interfaces::IFlxUIWidgetPtr _loadButton(const Xml& data, bool withParams = true, bool toggleable = false,
                                            const std::string& ownerKind = "");
    std::shared_ptr<FlxUICheckBox> _loadCheckBox(const Xml& data);
    // Raises "FlxUI._loadInputText(): 1 letter values have been deprecated (...)" for the old
    // one-letter case and filter words.
    std::shared_ptr<FlxUIInputText> _loadInputText(const Xml& data);
    // The range is the element's, 0 to 10 by default.
    std::shared_ptr<FlxUINumericStepper> _loadNumericStepper(const Xml& data, bool setCallback = true);
    std::shared_ptr<FlxUIRadioGroup> _loadRadioGroup(const Xml& data);
    // Items from "data" children, else buttons from the definitions "asset" children name; a part
    // or asset whose definition is missing is skipped with a log line.
    std::shared_ptr<FlxUIDropDownMenu> _loadDropDownMenu(const Xml& data);
    // Tabs from "tab" children, one nested layout per "group" child, placed below the tabs.
    std::shared_ptr<FlxUITabMenu> _loadTabMenu(const Xml& data);
    // Styles a button's (or check box's) label from the element's "text" child: font, size,
    // colour, width, border, alignment and the colour and visibility of each state. The label
    // styled, or null.
    std::shared_ptr<flixel::text::FlxText> formatButtonText(const Xml& data,
                                                            const interfaces::IFlxUIWidgetPtr& button);
    FlxUIPtr _loadLayout(const Xml& data);
    // Appends the "list" children's widgets to the cursor lists; ids that find nothing are skipped.
    void _loadCursor(const Xml& data);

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
    // The stored modes in document order, for the default mode.
    std::vector<std::string> _mode_order;
    std::string _curr_mode;
    interfaces::IEventGetter* _ptr = nullptr;  // owner (observer)
    FlxUI* _superIndexUI = nullptr;            // parent layout (observer; it holds this one)
    double _safe_input_delay_elapsed = 0;
    std::optional<std::vector<Xml>> _failure_checks;
    std::optional<std::vector<std::string>> _assetsToCleanUp = std::vector<std::string>();
    std::optional<std::vector<std::string>> _scaledAssets = std::vector<std::string>();

protected:
    // The "graphic" children of a button element as its skin.
    void _loadButtonSkin(const Xml& data, interfaces::IFlxUIButton& button, int32_t w, int32_t h,
                         double resizeRatio, bool toggleable, const std::string& ownerKind);
    void _postLoad(const Xml& data);
    void _onFinishLoad();
    void _injectFiles(const Xml& data);
    void _includeFiles(const Xml& data);
    void _tongueSet(const std::vector<std::shared_ptr<FlxSprite>>& list,
                    const std::shared_ptr<interfaces::IFireTongue>& tongue);

private:
    interfaces::IFlxUIWidgetPtr _focus;
    // Set while "post_load" is being handed down, so hand-wired cycles stop there.
    bool _passingPostLoad = false;
};

}  // namespace flixel::addons::ui
