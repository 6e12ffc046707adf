/*
 * Resets the platform's shared state by calling each owner's own reset in turn; empty functions
 * and default values stand for the start-up setting.
 */
#include "platform/app/GlobalState.h"

#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/app/System.h"
#include "platform/assets/ContentPaths.h"
#include "platform/assets/ModOverlay.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"
#include "platform/input/GameController.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/SoundAssets.h"
#include "platform/net/FileReference.h"
#include "platform/net/SharedObject.h"

namespace platform {

void resetPlatformGlobals() {
    setTraceSink({});
    ModOverlay::reset();
    ContentPaths::reset();
    SoundAssets::setProvider({});
    SoundAssets::clearCache();
    AudioMixer::shutdown();
    AudioMixer::setClock(nullptr);
    Lib::useRealClock();
    Lib::setUrlOpener({});
    // Makes the root clip if there is none yet. The clip itself stays, so pointers to it remain
    // valid; only its children go.
    Lib::current()->removeChildren();
    LoaderInfo::reset();
    FileReference::reset();
    GameController::disconnectAll();
    SharedObject::forgetAll();
    SharedObject::applicationRecord() = SharedObject::ApplicationRecord();
    System::setArguments({});
}

}  // namespace platform
