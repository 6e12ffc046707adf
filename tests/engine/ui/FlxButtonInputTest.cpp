/*
 * Runs a headless game and checks how a sprite button turns mouse events into status changes and
 * callbacks. Tests queue moves, presses and releases, step a frame to deliver them, then compare
 * the button's log, where order matters. Hovering and pressing are noticed in the button's update,
 * while a click completes earlier, as the release event is delivered. Since take empties the log,
 * a comparison covers just what happened after the previous one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/reflect/Registry.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/ui/FlxSpriteButton.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "tests/engine/ui/ButtonFixture.h"

using namespace flixel;
using flixel::ui::FlxSpriteButton;
using flixel::ui::FlxTypedButtonBase;

namespace {

// Logs every event and every status animation it plays.
class LoggingButton : public FlxSpriteButton {
public:
    // The click callback is handed to the base before log is constructed. This works because it
    // touches log only when a click arrives.
    explicit LoggingButton(double x = 20, double y = 30)
        : FlxSpriteButton(x, y, nullptr, [this] { log.push_back("click"); }) {
        onDown->callback = [this] { log.push_back("down"); };
        onOver->callback = [this] { log.push_back("over"); };
        onOut->callback = [this] { log.push_back("out"); };
    }
    // Logs after the base has run, using the name stored for the current status. Calls made inside
    // the base constructor do not reach this override.
    void updateStatusAnimation() override {
        FlxSpriteButton::updateStatusAnimation();
        log.push_back("anim " + statusAnimations[get_status()]);
    }
    std::vector<std::string> take() {
        auto out = std::move(log);
        // A moved-from vector has an unspecified content, so it is emptied explicitly before
        // reuse.
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

// The button covers x 20..99, y 30..49 in game and window pixels.
class ButtonInput : public ButtonTest {
protected:
    std::shared_ptr<LoggingButton> button;
    void startWithButton() {
        start([this](FlxState& s) {
            button = std::make_shared<LoggingButton>();
            s.add(button);
        });
        // Parks the pointer off the button and drops whatever start-up logged, so tests begin with
        // an empty log.
        move(5, 5);
        frame();
        button->take();
    }
};

TEST_F(ButtonInput, ClickCompletesOnTheStageRelease) {
    startWithButton();
    EXPECT_EQ(button->get_status(), FlxTypedButtonBase::NORMAL);
    move(50, 40);
    frame();
    EXPECT_EQ(button->take(), (Log{"over", "anim highlight"}));
    press(50, 40);
    frame();
    EXPECT_EQ(button->take(), (Log{"down", "anim pressed"}));
    EXPECT_TRUE(button->get_justPressed());
    // justPressed lasts for the frame of the press only; pressed stays on while the button is
    // held.
    frame();
    EXPECT_TRUE(button->get_pressed());
    EXPECT_FALSE(button->get_justPressed());
    release(50, 40);
    frame();
    // Released inside the event, then hovered in the next update: "normal" is never shown.
    EXPECT_EQ(button->take(), (Log{"click", "over", "anim highlight"}));
    EXPECT_EQ(button->get_status(), FlxTypedButtonBase::HIGHLIGHT);
    EXPECT_TRUE(button->get_justReleased());
}

TEST_F(ButtonInput, ReleaseOffTheButtonIsNoClick) {
    startWithButton();
    // A press carries its own position, so no move has to be queued before it.
    press(50, 40);
    frame();
    EXPECT_EQ(button->take(), (Log{"down", "anim pressed"}));
    // Leaves and releases between two updates: the stage release sees the pointer outside.
    move(130, 100);
    release(130, 100);
    frame();
    EXPECT_EQ(button->take(), (Log{"out", "anim normal"}));
    // Dragged off while held, then released outside: out at the first update, then nothing.
    move(50, 40);
    press(50, 40);
    frame();
    move(130, 100);
    frame();
    EXPECT_EQ(button->take(), (Log{"down", "anim pressed", "out", "anim normal"}));
    release(130, 100);
    frame(2);
    EXPECT_TRUE(button->take().empty());
}

TEST_F(ButtonInput, SwipingOntoTheButtonWhileHeld) {
    for (bool swiping : {true, false}) {
        SCOPED_TRACE(swiping);
        startWithButton();
        // Decides what a pointer that was pressed elsewhere does on entering: with swiping it
        // presses the button, without it the button is merely hovered and the release is no click.
        button->allowSwiping = swiping;
        press(5, 5);
        frame();
        move(50, 40);
        frame();
        if (swiping) {
            EXPECT_EQ(button->take(), (Log{"down", "anim pressed"}));
            release(50, 40);
            frame();
            // Only the first entry matters, as the hover that follows the click is logged too.
            EXPECT_EQ(button->take().front(), "click");
        } else {
            EXPECT_EQ(button->take(), (Log{"over", "anim highlight"}));
            release(50, 40);
            frame();
            EXPECT_TRUE(button->take().empty());
        }
        // Closes this pass's game before the next pass launches another. gtest calls TearDown
        // again at the end, so closing twice has to work.
        TearDown();
    }
}

TEST_F(ButtonInput, MouseButtonsChooseWhichButtonsPress) {
    startWithButton();
    move(50, 40);
    frame();
    button->take();
    press(50, 40, 3);
    frame();
    EXPECT_EQ(button->get_status(), FlxTypedButtonBase::HIGHLIGHT);
    // Ends this press first, so that the one after the list changes is a new press.
    release(50, 40, 3);
    frame();
    // Button 3 is matched by the id -3, which the default list does not hold: the same press left
    // the status at HIGHLIGHT above.
    button->mouseButtons = {-1, -3};
    press(50, 40, 3);
    frame();
    EXPECT_EQ(button->take(), (Log{"down", "anim pressed"}));
}

TEST_F(ButtonInput, TwoCamerasPressOnce) {
    start([this](FlxState& s) {
        auto second = std::make_shared<FlxCamera>(0, 0, 160, 120, 1);
        FlxG::cameras->add(second, true);
        button = std::make_shared<LoggingButton>();
        s.add(button);
    });
    // Makes sure the button really is checked against two cameras; with one, a single press would
    // prove nothing.
    ASSERT_EQ(button->get_cameras()->size(), 2u);
    button->take();
    move(50, 40);
    press(50, 40);
    frame();
    EXPECT_EQ(button->take(), (Log{"down", "anim pressed"}));
}

TEST_F(ButtonInput, DisabledMouseHoversNothing) {
    startWithButton();
    FlxG::mouse->enabled = false;
    move(50, 40);
    frame(2);
    EXPECT_EQ(button->get_status(), FlxTypedButtonBase::NORMAL);
    EXPECT_TRUE(button->take().empty());
    // FlxG::mouse is global, so the flag is put back.
    FlxG::mouse->enabled = true;
}

TEST_F(ButtonInput, PointerMovingTooFarFromItsPressStopsCounting) {
    startWithButton();
    // Measured from where the press began: 41 - 30 = 11 is over the limit of 10.
    button->maxInputMovement = 10;
    press(30, 40);
    frame();
    button->take();
    move(41, 40);  // 11 pixels, still over the button
    frame();
    EXPECT_EQ(button->take(), (Log{"out", "anim normal"}));
    EXPECT_FALSE(button->currentInput);
    frame();  // counts again as a held pointer: swiping presses it again
    EXPECT_EQ(button->take(), (Log{"down", "anim pressed"}));
}

TEST_F(ButtonInput, HiddenButtonKeepsItsStatusAndIgnoresReleases) {
    startWithButton();
    press(50, 40);
    frame();
    button->take();
    button->set_visible(false);
    release(50, 40);
    frame(2);
    // While the button is hidden neither the release nor the updates move its status on, so it
    // stays pressed with the mouse button up.
    EXPECT_EQ(button->get_status(), FlxTypedButtonBase::PRESSED);
    EXPECT_TRUE(button->take().empty());
}

TEST_F(ButtonInput, DestroyedButtonHearsNoRelease) {
    startWithButton();
    press(50, 40);
    frame();
    button->take();
    std::weak_ptr<LoggingButton> weak = button;
    // Out of the state the button gets no more updates, which leaves the release event as the one
    // way it could still log. The test keeps its own pointer to read the log afterwards.
    game->_state->remove(button);
    button->destroy();
    release(50, 40);
    frame();
    EXPECT_TRUE(button->log.empty());
}

TEST_F(ButtonInput, LabelAlphaAndPositionFollowTheStatus) {
    std::shared_ptr<FlxSpriteButton> b;
    std::shared_ptr<FlxSprite> label;
    start([&](FlxState& s) {
        label = std::make_shared<FlxSprite>();
        label->makeGraphic(10, 10);
        b = std::make_shared<FlxSpriteButton>(10.6, 20.2);
        b->pixelPerfectPosition = true;
        b->set_label(label);
        s.add(b);
    });
    // Pixel-perfect placement floors 10.6 and 20.2 to 10 and 20; the label's offset of (-1, 4)
    // then gives (9, 24).
    EXPECT_EQ(label->x, 9);
    EXPECT_EQ(label->y, 24);
    EXPECT_EQ(label->scrollFactor, b->scrollFactor);
    b->set_alpha(0.5);
    // The label's alpha is the button's alpha times a factor for the status: 0.5 times 0.8, 1 and
    // 0.5.
    const double expected[] = {0.4, 0.5, 0.25};
    for (int status : {0, 1, 2}) {
        b->set_status(status);
        EXPECT_DOUBLE_EQ(label->alpha, expected[status]);
    }
    // Only a move places the label (with the status of that moment).
    b->set_x(10.6);
    // The last status set was pressed, whose offset is one pixel lower: 20 + 5.
    EXPECT_EQ(label->y, 25);
}

TEST_F(ButtonInput, PressedButtonDrawsItsPressedFrame) {
    startWithButton();
    move(50, 40);
    press(50, 40);
    frame();
    auto sheet = system::FlxAssets::getBitmapData(FlxTypedButtonBase::DEFAULT_GRAPHIC);
    ASSERT_TRUE(sheet);
    // Three frames of 80 x 20 side by side; the pressed one is the third and starts at x 160.
    ASSERT_EQ(sheet->width(), 240);
    ASSERT_EQ(sheet->height(), 20);
    auto px = headless->render();
    for (auto [fx, fy] : {std::pair{40, 10}, std::pair{3, 1}, std::pair{40, 18}, std::pair{0, 5}})
        EXPECT_EQ(headless->pixel(px, 20 + fx, 30 + fy), sheet->getPixel32(160 + fx, fy)) << fx << "," << fy;
    // If the first and third frames matched here, the comparison above could not tell which one
    // was drawn.
    EXPECT_NE(sheet->getPixel32(160 + 40, 10), sheet->getPixel32(40, 10));
}

TEST_F(ButtonInput, FieldsByNameGoThroughTheSetters) {
    startWithButton();
    auto label = std::make_shared<FlxSprite>();
    label->makeGraphic(4, 4);
    reflect::ObjectRef ref(std::static_pointer_cast<FlxSprite>(button));
    ref.set("label", reflect::Value(reflect::ObjectRef(label)));
    EXPECT_EQ(button->label, label);
    EXPECT_EQ(label->scrollFactor, button->scrollFactor);
    ref.set("status", FlxTypedButtonBase::PRESSED);
    EXPECT_DOUBLE_EQ(label->alpha, 0.5);
    // Setting the status by name does not count as input: pressed becomes true only once the mouse
    // holds the button.
    EXPECT_FALSE(ref.get("pressed").dynamic().asBool());
    move(50, 40);
    press(50, 40);
    frame();
    EXPECT_TRUE(ref.get("pressed").dynamic().asBool());
    EXPECT_TRUE(ref.get("justPressed").dynamic().asBool());
    ref.set("label", reflect::Value());
    EXPECT_FALSE(button->label);
}
