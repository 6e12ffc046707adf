#include "video/MP4Handler.h"

#include <filesystem>
#include <utility>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxTimer.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "video/VlcBitmap.h"

using flixel::FlxG;

namespace {
constexpr double kWideRatio = 1.7777777777777777;
// The handler whose bitmap is vlcBitmap (its handlers point at it).
MP4Handler* current = nullptr;

void plainSwitch(std::shared_ptr<flixel::FlxState> next) {
    FlxG::switchState(std::move(next));
}
}  // namespace

std::shared_ptr<vlc::VlcBitmap> MP4Handler::vlcBitmap;
std::shared_ptr<flixel::FlxState> MP4Handler::finishCallback;
std::shared_ptr<platform::DisplayObject> MP4Handler::video;
std::shared_ptr<platform::EventDispatcher> MP4Handler::netStream;
MP4Handler::StateSwitch MP4Handler::loadAndSwitchState = plainSwitch;
std::function<void()> MP4Handler::markStoryMode;
std::function<std::shared_ptr<flixel::FlxState>()> MP4Handler::mainMenu;

void MP4Handler::resetStatics() {
    if (current) current->takeDown();
    vlcBitmap = nullptr;
    finishCallback = nullptr;
    video = nullptr;
    netStream = nullptr;
    loadAndSwitchState = plainSwitch;
    markStoryMode = nullptr;
    mainMenu = nullptr;
}

MP4Handler::MP4Handler() {
    FlxG::autoPause = false;
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    sprite = nullptr;
}

MP4Handler::~MP4Handler() {
    takeDown();
}

void MP4Handler::playMP4(const std::string& path, std::shared_ptr<flixel::FlxState> nextState,
                         std::shared_ptr<flixel::FlxSprite> outputSprite, bool loop, bool windowed,
                         bool fullScreenMode) {
    // A new video replaces the one playing, whichever handler started it.
    if (current && current != this) current->takeDown();
    takeDown();
    ending_ = false;
    finishCallback = std::move(nextState);
    vlcBitmap = std::make_shared<vlc::VlcBitmap>();
    bitmap_ = vlcBitmap;
    current = this;

    platform::Stage* stage = FlxG::get_stage();
    const double h = stage ? stage->get_stageHeight() : FlxG::height;
    vlcBitmap->set_height(h);
    vlcBitmap->set_width(h * kWideRatio);
    TRACE("Setting width to " + platform::formatFloat(h * kWideRatio));
    TRACE("Setting height to " + platform::formatFloat(h));

    vlcBitmap->onVideoReady = [this] { onVLCVideoReady(); };
    vlcBitmap->onComplete = [this] { onVLCComplete(); };
    vlcBitmap->onError = [this] { onVLCError(); };

    stage_ = stage;
    if (stage_) {
        updateId_ =
            stage_->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { update(); });
    }
    vlcBitmap->repeat = loop ? -1 : 0;
    vlcBitmap->inWindow = windowed;
    vlcBitmap->fullscreen = fullScreenMode;
    FlxG::addChildBelowMouse(vlcBitmap);

    const std::optional<std::string> file = checkFile(path);
    if (!file || !vlcBitmap->libvlc) {
        if (file) TRACE("The video cannot start (the game is not on a stage): " + path);
        onVLCError();
        return;
    }
    vlcBitmap->play(*file);
    if (outputSprite) {
        vlcBitmap->alpha = 0;
        sprite = std::move(outputSprite);
    }
}

std::optional<std::string> MP4Handler::checkFile(const std::string& name) {
    const auto colon = name.find(':');
    const bool drive = colon == 1 && name.size() > 2 && (name[2] == '\\' || name[2] == '/');
    if (colon != std::string::npos && !drive) {
        TRACE("Refused video location (only local files play): " + name);
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path p(name);
    if (p.is_absolute()) {
        if (std::filesystem::is_regular_file(p, ec)) return name;
        TRACE("Video not found: " + name);
        return std::nullopt;
    }
    if (auto resolved = platform::ContentPaths::resolve(name)) return resolved->string();
    TRACE("Video not found: " + name);
    return std::nullopt;
}

void MP4Handler::update() {
    if (!vlcBitmap || vlcBitmap != bitmap_) return;
    const auto& just = FlxG::keys ? FlxG::keys->justPressed : nullptr;
    if (just && (just->get_ENTER() || just->get_SPACE()) && vlcBitmap->isPlaying) onVLCComplete();
    if (!bitmap_) return;
    const double gameVolume = FlxG::sound ? FlxG::sound->get_volume() : 1;
    vlcBitmap->set_volume(gameVolume + 0.3);
    if (gameVolume <= 0.1) vlcBitmap->set_volume(0);
}

void MP4Handler::onVLCVideoReady() {
    TRACE("video loaded!");
    if (sprite && vlcBitmap) sprite->loadGraphic(vlcBitmap->bitmapData);
    if (markStoryMode) markStoryMode();
}

void MP4Handler::onVLCComplete() {
    if (ending_ || !bitmap_) return;
    ending_ = true;
    bitmap_->stop();
    if (FlxG::camera) FlxG::camera->fade(0xFF000000u, 0, false, nullptr, false);
    TRACE("cutscene over, on to the next screen");
    // The timer goes with a state switch; whoever switches first, the bitmap goes with it.
    switchId_ = FlxG::signals->preStateSwitch.add([this] { takeDown(); });
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    timer->start(0.3, [this](flixel::util::FlxTimer&) {
        // Handed on, the next screen is no longer the clip's to keep (it would outlive its
        // play until the next clip or the game's end).
        auto next = std::exchange(finishCallback, nullptr);
        takeDown();
        if (next) loadAndSwitchState(next);
    });
}

void MP4Handler::onVLCError() {
    auto next = std::exchange(finishCallback, nullptr);
    takeDown();
    if (next) loadAndSwitchState(next);
}

void MP4Handler::takeDown() {
    if (switchId_ != flixel::util::FlxListenerId()) {
        FlxG::signals->preStateSwitch.remove(switchId_);
        switchId_ = flixel::util::FlxListenerId();
    }
    if (stage_ && updateId_) stage_->removeEventListener(platform::Event::ENTER_FRAME, updateId_);
    stage_ = nullptr;
    updateId_ = 0;
    if (bitmap_) {
        bitmap_->dispose();
        if (FlxG::game && FlxG::game->contains(bitmap_)) FlxG::game->removeChild(bitmap_);
        if (vlcBitmap == bitmap_) vlcBitmap = nullptr;
        bitmap_ = nullptr;
    }
    if (current == this) current = nullptr;
}

void MP4Handler::client_onMetaData() {
    if (video) {
        video->set_width(FlxG::width);
        video->set_height(FlxG::height);
    }
}

void MP4Handler::netConnection_onNetStatus(const std::string& code) {
    if (code == "NetStream.Play.Complete") finishVideo();
}

void MP4Handler::finishVideo() {
    if (video && FlxG::game && FlxG::game->contains(video)) FlxG::game->removeChild(video);
    auto next = finishCallback ? finishCallback : (mainMenu ? mainMenu() : nullptr);
    if (next) loadAndSwitchState(next);
}
