/*
 * Gives layout loader tests a fixed game size, generated pictures and a record of events. SetUp
 * saves the global size, sets its own and builds one empty layout that reports to the recording
 * owner; TearDown undoes this before the base fixture ends. In between, tests write PNG files,
 * build further layouts from XML text, look into the bitmap cache and turn engine errors into
 * text.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "tests/engine/addons/ui/UiContentFixture.h"

// A 1280 x 720 game size, a content root of its own with pictures drawn here, and layouts that
// report to a recording owner.
class LoaderFixture : public UiContentFixture {
protected:
    // Only event names are kept, in order of arrival. Requests are answered with an empty value.
    struct Owner : flixel::addons::ui::interfaces::IEventGetter {
        std::vector<std::string> events;
        void getEvent(const std::string& name, flixel::addons::ui::interfaces::IFlxUIWidget*,
                      const platform::Dynamic&, const platform::Dynamic&) override {
            events.push_back(name);
        }
        platform::Dynamic getRequest(const std::string&, flixel::addons::ui::interfaces::IFlxUIWidget*,
                                     const platform::Dynamic&, const platform::Dynamic&) override {
            return {};
        }
    };

    void SetUp() override {
        UiContentFixture::SetUp();
        // The size lives in static fields that outlast the test, so the old values are saved
        // before they are overwritten.
        savedW_ = flixel::FlxG::width;
        savedH_ = flixel::FlxG::height;
        flixel::FlxG::width = 1280;
        flixel::FlxG::height = 720;
        ui = std::make_shared<flixel::addons::ui::FlxUI>(flixel::addons::ui::Xml(), &owner);
        ui->load(flixel::addons::ui::Xml());
    }
    void TearDown() override {
        if (ui) ui->destroy();
        ui.reset();
        flixel::FlxG::width = savedW_;
        flixel::FlxG::height = savedH_;
        UiContentFixture::TearDown();
    }

    // A picture below assets/: one colour, or a left half and a right half.
    void putImage(const std::string& rel, int w, int h, uint32_t argb, std::optional<uint32_t> right = {}) {
        // Pixels lie row by row. The right half starts at w / 2 rounded down: with a width of 5,
        // columns 0 and 1 keep argb and 2 to 4 get the other colour.
        std::vector<uint32_t> pixels(static_cast<size_t>(w * h), argb);
        if (right)
            for (int y = 0; y < h; ++y)
                for (int x = w / 2; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = *right;
        auto png = platform::png::encode(w, h, pixels.data());
        put(rel, std::string(png.begin(), png.end()));
    }
    std::shared_ptr<platform::BitmapData> cached(const std::string& key) {
        auto g = flixel::FlxG::bitmap->get(key);
        return g ? g->bitmap : nullptr;
    }
    static flixel::addons::ui::Xml el(const std::string& text) {
        return flixel::addons::ui::Xml::parse(text, "test");
    }
    // The caller owns the result; TearDown destroys only ui.
    std::shared_ptr<flixel::addons::ui::FlxUI> layout(const std::string& text) {
        auto made = std::make_shared<flixel::addons::ui::FlxUI>(flixel::addons::ui::Xml(), &owner);
        made->load(flixel::addons::ui::Xml::parse(text, "test.xml"));
        return made;
    }
    // An empty result means nothing was raised. Exceptions other than platform::Error pass on to
    // the test.
    static std::string raised(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::Error& e) {
            return e.what();
        }
        return "";
    }

    // Declared before ui, so it is destroyed after the layout that was given its address.
    Owner owner;
    std::shared_ptr<flixel::addons::ui::FlxUI> ui;
    int32_t savedW_ = 0, savedH_ = 0;
};
