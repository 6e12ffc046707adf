#pragma once

#include <memory>

#include "Main.h"

namespace platform {
class DisplayObjectContainer;
}

// A document root that places itself into a given container and then announces itself as added
// to the stage, for hosts that create the root by class rather than through Main::main.
class DocumentClass : public Main {
public:
    static std::shared_ptr<DocumentClass> create(platform::DisplayObjectContainer& container);
};
