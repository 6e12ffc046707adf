/*
 * Runs the plugins that live outside the screens and creates the two global managers, which are
 * plugins themselves.
 */
#include "engine/system/frontEnds/PluginFrontEnd.h"

#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"

namespace flixel::system::frontEnds {

PluginFrontEnd::PluginFrontEnd() {
    // The global timer manager, then the global tween manager, are registered here.
    util::FlxTimer::globalManager = add(std::make_shared<util::FlxTimerManager>());
    // add() returns its argument, so the global pointer and the list share one manager. Timers
    // stand before tweens and are therefore updated first.
    tweens::FlxTween::globalManager = add(std::make_shared<tweens::FlxTweenManager>());
}

void PluginFrontEnd::update(double elapsed) {
    // Indexing with a fresh size check tolerates plugins being added during an update.
    for (size_t i = 0; i < list.size(); ++i) {
        FlxBasic* plugin = list[i].get();
        if (plugin && plugin->exists && plugin->active) plugin->update(elapsed);
    }
}

void PluginFrontEnd::draw() {
    for (size_t i = 0; i < list.size(); ++i) {
        FlxBasic* plugin = list[i].get();
        if (plugin && plugin->exists && plugin->visible) plugin->draw();
    }
}

}  // namespace flixel::system::frontEnds
