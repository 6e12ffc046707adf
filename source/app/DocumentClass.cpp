/*
 * Builds a document root inside a given container and registers the start-up classes for creation
 * by name. The "DocumentClass" entry's constructor ends in the same create that C++ callers use,
 * so both ways run the same steps.
 */
#include "app/DocumentClass.h"

#include <mutex>

#include "engine/reflect/Registry.h"
#include "platform/Error.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"

std::shared_ptr<DocumentClass> DocumentClass::create(platform::DisplayObjectContainer& container) {
    auto root = std::make_shared<DocumentClass>();
    // Added before the event goes out, so listeners that hear "addedToStage" find the object
    // already in its container.
    container.addChild(root);
    platform::Event added("addedToStage", false, false);
    root->dispatchEvent(added);
    return root;
}

void registerAppClassesByName() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = flixel::reflect;
        // Asked for here too, so this function also works when called by itself.
        reflect::Registry::ensureBuiltins();
        // Defined ahead of DocumentClass, which names Main as its base.
        reflect::define<Main>("Main")
            .extends<platform::Sprite>()
            .field("gameWidth", &Main::gameWidth)
            .field("gameHeight", &Main::gameHeight)
            .field("zoom", &Main::zoom)
            .field("framerate", &Main::framerate)
            .field("skipSplash", &Main::skipSplash)
            .field("startFullscreen", &Main::startFullscreen)
            .field("fpsVisible", &Main::fpsVisible)
            .field("fpsColor", &Main::fpsColor)
            .readOnly("game", &Main::game)
            .staticField("watermarks", &Main::watermarks)
            .method("setFPSCap", &Main::setFPSCap)
            .method("getFPSCap", &Main::getFPSCap)
            .method("toggleFPS", &Main::toggleFPS)
            .method("changeFPSColor", &Main::changeFPSColor)
            .method("getFPS", &Main::getFPS)
            .constructorOf<>();
        reflect::define<DocumentClass>("DocumentClass")
            .extends<Main>()
            .constructor([](std::shared_ptr<platform::DisplayObjectContainer> container) {
                // The container arrives from a by-name call and may be null; create takes a
                // reference, so the check has to come before the dereference.
                if (!container) throw platform::Error("DocumentClass needs a display container");
                return DocumentClass::create(*container);
            });
    });
}
