#pragma once

#include <memory>

#include "app/Main.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"

// The document root as the first child of the root clip, without its game: it is made off the
// stage and its set-up listener dropped, then the root clip goes on a stage of its own, so the
// frame rate the screens set can be read back. Undone on destruction.
struct DocumentRootFixture {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<Main> main;

    DocumentRootFixture() {
        auto root = platform::Lib::current();
        if (auto* parent = root->get_parent()) parent->removeChild(root);
        main = std::make_shared<Main>();
        main->removeEventListeners("addedToStage");
        root->addChildAt(main, 0);
        stage->addChild(root);
    }
    ~DocumentRootFixture() {
        auto root = platform::Lib::current();
        root->removeChild(main);
        stage->removeChild(root);
    }
};
