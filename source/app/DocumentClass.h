#pragma once

#include <memory>

#include "app/Main.h"

namespace platform {
class DisplayObjectContainer;
}

// A document root for hosts that create the root by its class name ("DocumentClass") instead of
// through Main::main: it puts itself into the container it is given, is built as a Main, and then
// announces itself as added to the stage. Nothing on the start-up road makes one.
class DocumentClass : public Main {
public:
    // A shared object must exist before it can be added, so the steps of the by-name constructor
    // run here: added to the container, Main's construction, then "addedToStage" (not bubbling,
    // not cancelable) on itself.
    static std::shared_ptr<DocumentClass> create(platform::DisplayObjectContainer& container);
};

// The start-up classes' by-name entries: the document root and the document class.
void registerAppClassesByName();
