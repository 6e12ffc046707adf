#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/DiscordClient.h"
#include "app/Main.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/addons/effects/FlxTrail.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxTimer.h"
#include "menus/MainMenuState.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"
#include "scoring/Ratings.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "util/CoolUtil.h"
#include "util/HelperFunctions.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::FlxSprite;
using platform::Dynamic;

namespace {

bool distractions() {
    return RecordField::truthy(RecordField::saved("distractions"));
}

// How a stage layer gets its graphic.
enum class Art { Image, Sparrow, Packer };

// One row of a stage table: a sprite made the same way for every stage.
struct Layer {
    std::shared_ptr<FlxSprite> PlayState::*field;  // null: a local sprite
    double x, y;
    Art art;
    const char* key;
    const char* library;  // null: no library
    double scroll = 1;
    double scrollY = -1;  // -1: same as scroll
    double widthFactor = 0;
    bool smooth = false;
    bool still = false;
    bool hidden = false;
    bool ifDistractions = false;
    bool added = true;
    const char* anim = nullptr;
    const char* prefix = nullptr;
    int fps = 30;
    bool looped = true;
    bool playing = false;
};

struct StageDef {
    const char* key;       // as the chart names it
    const char* curStage;  // as the scene knows it
    double zoom;           // 0 keeps 1.05
    const char* cacheFolder;
    std::vector<Layer> layers;
};

using P = PlayState;

const std::vector<StageDef>& stages() {
    static const std::vector<StageDef> table = {
        {"mirlroom",
         "mirlroom",
         0.9,
         "mirl",
         {{&P::room, -800, -200, Art::Image, "crill/Brill BG", nullptr, 0.9, -1, 0, true, true},
          {&P::fireshit, -1000, 600, Art::Sparrow, "mirl/FireWrath", "shared", 1, -1, 0, false, false, true,
           false, true, "idle", "FIREEE instance 1", 24, true, true},
          {&P::blackshit, -800, -200, Art::Image, "crill/Brill BG", nullptr, 1, -1, 0, false, false, true}}},
        {"halloween",
         "wispen",
         0,
         nullptr,
         {{&P::halloweenBG, -200, -100, Art::Sparrow, "halloween_bg", "week2", 1, -1, 0, true, false, false,
           false, true, "idle", "halloweem bg0", 30, true, true}}},
        {"brillroom",
         "brillroom",
         0.9,
         "crill",
         {{nullptr, -3000, -200, Art::Image, "crill/Brill BG", nullptr, 0.9, -1, 0, true, true}}},
        {"brillroomfight",
         "brillroomfight",
         0.9,
         "crill",
         {{nullptr, -3000, -200, Art::Image, "crill/Brill BG", nullptr, 0.9, -1, 0, true, true},
          {&P::micone, -50, 500, Art::Sparrow, "crill/micthrowparty", nullptr, 1, -1, 0, true, false, false,
           false, false, "idle", "one mic", 24, false}}},
        {"limo",
         "limo",
         0.9,
         nullptr,
         {{nullptr, -120, -50, Art::Image, "limo/limoSunset", "week4", 0.1},
          {nullptr, -200, 480, Art::Sparrow, "limo/bgLimo", "week4", 0.4, -1, 0, false, false, false, false,
           true, "drive", "background limo pink", 24, true, true},
          {&P::limo, -120, 550, Art::Sparrow, "limo/limoDrive", "week4", 1, -1, 0, true, false, false, false,
           false, "drive", "Limo stage", 24, true, true},
          {&P::fastCar, -300, 160, Art::Image, "limo/fastCarLol", "week4", 1, -1, 0, false, false, false,
           false, false}}},
        {"mall",
         "mall",
         0.8,
         nullptr,
         {{nullptr, -1000, -500, Art::Image, "christmas/bgWalls", "week5", 0.2, -1, 0.8, true, true},
          {&P::upperBoppers, -240, -90, Art::Sparrow, "christmas/upperBop", "week5", 0.33, -1, 0.85, true,
           false, false, true, true, "bop", "Upper Crowd Bob", 24, false},
          {nullptr, -1100, -600, Art::Image, "christmas/bgEscalator", "week5", 0.3, -1, 0.9, true, true},
          {nullptr, 370, -250, Art::Image, "christmas/christmasTree", "week5", 0.4, -1, 0, true},
          {&P::bottomBoppers, -300, 140, Art::Sparrow, "christmas/bottomBop", "week5", 0.9, -1, 1, true,
           false, false, true, true, "bop", "Bottom Level Boppers", 24, false},
          {nullptr, -600, 700, Art::Image, "christmas/fgSnow", "week5", 1, -1, 0, true, true},
          {&P::santa, -840, 150, Art::Sparrow, "christmas/santa", "week5", 1, -1, 0, true, false, false, true,
           true, "idle", "santa idle in fear", 24, false}}},
        {"mallEvil",
         "mallEvil",
         0,
         nullptr,
         {{nullptr, -400, -500, Art::Image, "christmas/evilBG", "week5", 0.2, -1, 0.8, true, true},
          {nullptr, 300, -300, Art::Image, "christmas/evilTree", "week5", 0.2, -1, 0, true},
          {nullptr, -200, 700, Art::Image, "christmas/evilSnow", "week5", 1, -1, 0, true}}},
        {"quenby",
         "quenby",
         0,
         nullptr,
         {{nullptr, -100, 0, Art::Image, "quenby/sky", "week3", 0.1},
          {nullptr, -10, 0, Art::Image, "quenby/city", "week3", 0.3, -1, 0.85},
          {nullptr, -40, 50, Art::Image, "quenby/behindTrain", "week3"},
          {&P::quenbyTrain, 2000, 360, Art::Image, "quenby/train", "week3", 1, -1, 0, false, false, false,
           true},
          {nullptr, -40, 50, Art::Image, "quenby/street", "week3"}}},
        {"school",
         "school",
         0,
         nullptr,
         {{nullptr, 0, 0, Art::Image, "weeb/weebSky", "week6", 0.1},
          {nullptr, -200, 0, Art::Image, "weeb/weebSchool", "week6", 0.6, 0.9},
          {nullptr, -200, 0, Art::Image, "weeb/weebStreet", "week6", 0.95},
          {nullptr, -30, 130, Art::Image, "weeb/weebTreesBack", "week6", 0.9},
          {nullptr, -580, -800, Art::Packer, "weeb/weebTrees", "week6", 0.85},
          {nullptr, -200, -40, Art::Sparrow, "weeb/petals", "week6", 0.85, -1, 0, false, false, false, false,
           true, "leaves", "PETALS ALL", 24, true, true}}},
        {"schoolEvil",
         "schoolEvil",
         0,
         nullptr,
         {{nullptr, 400, 200, Art::Sparrow, "weeb/animatedEvilSchool", "week6", 0.8, 0.9, 0, false, false,
           false, false, true, "idle", "background 2", 24, true, true}}},
        {"stage",
         "stage",
         0.9,
         nullptr,
         {{nullptr, -600, -200, Art::Image, "stageback", nullptr, 0.9, -1, 0, true, true},
          {nullptr, -650, 600, Art::Image, "stagefront", nullptr, 0.9, -1, 1.1, true, true},
          {nullptr, -500, -300, Art::Image, "stagecurtains", nullptr, 1.3, -1, 0.9, true, true}}},
    };
    return table;
}

Paths::Library libraryOf(const char* library) {
    return library ? Paths::Library(std::string(library)) : Paths::Library(std::nullopt);
}

// The image of a layer, or the sprite's placeholder graphic when the file is missing.
void loadArt(FlxSprite& sprite, Art art, const std::string& key, const Paths::Library& library) {
    const std::string image = Paths::getPath("images/" + key + ".png", platform::AssetType::IMAGE, library);
    if (!platform::Assets::exists(image)) {
        TRACE("Stage image missing, drawn as the placeholder: " + image);
        return;
    }
    if (art == Art::Image) {
        sprite.loadGraphic(image);
    } else {
        auto frames =
            art == Art::Sparrow ? Paths::getSparrowAtlas(key, library) : Paths::getPackerAtlas(key, library);
        if (frames)
            sprite.set_frames(frames);
        else
            TRACE("Stage atlas unreadable, drawn as the placeholder: " + key);
    }
}

std::shared_ptr<flixel::text::FlxText> hudText(double x, double y, const std::string& text, int32_t size,
                                               int32_t formatSize, const std::string& align) {
    auto t = std::make_shared<flixel::text::FlxText>(x, y, 0, text, size);
    t->setFormat(Paths::font("vcr.ttf"), formatSize, flixel::util::FlxColor(0xFFFFFFFFu), align,
                 flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
    t->scrollFactor->set(0, 0);
    return t;
}

// The first week's songs and the tutorial speak these lines (shown only by the school intro).
std::vector<std::string> builtInDialogue(const std::string& folder) {
    if (folder == content::songFolder(content::kTutorialSong)) return {"gf:Ready when you are.", "bf:Beep!"};
    if (folder == content::songFolder(content::kWeeks[1].songs[0]))
        return {"dad:So you want to sing with me?", "bf:Beep bop!", "dad:Fine. Keep up.", "bf:Skee-bop!"};
    if (folder == content::songFolder(content::kWeeks[1].songs[1])) return {"dad:Again?", ""};
    if (folder == content::songFolder(content::kWeeks[1].songs[2]))
        return {"dad:Last one.", "bf:Bap!", "dad:We will see."};
    return {};
}

}  // namespace

std::shared_ptr<FlxSprite> PlayState::stageLayer(double x, double y, const std::string& image,
                                                 const std::optional<std::string>& library, double scroll) {
    auto s = std::make_shared<FlxSprite>(x, y);
    loadArt(*s, Art::Image, image, library);
    s->scrollFactor->set(scroll, scroll);
    return s;
}

void PlayState::cacheFolder(const std::string& folder) {
    TRACE("caching images...");
    std::error_code ec;
    const fs::path dir = fs::absolute(fs::path("assets/shared/images") / folder, ec);
    std::vector<std::string> images, atlases;
    fs::directory_iterator it(dir, ec), end;
    if (ec) {
        // Without the folder the scripted events draw placeholders; the song still plays.
        TRACE("Cannot list " + dir.string() + " (" + ec.message() + "): nothing cached");
        return;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            TRACE("Listing " + dir.string() + " failed (" + ec.message() + "): caching stopped");
            return;
        }
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
            images.push_back(name.substr(0, name.size() - 4));
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
            atlases.push_back(name.substr(0, name.size() - 4));
    }
    for (const auto* list : {&images, &atlases})
        for (const auto& name : *list) {
            if (FlxG::bitmap) FlxG::bitmap->add(Paths::image(folder + "/" + name, std::string("shared")));
            TRACE("cached " + name);
        }
}

void PlayState::buildStage(const std::string& key) {
    const auto& table = stages();
    const StageDef* def = &table.back();
    for (const auto& s : table)
        if (key == s.key) {
            def = &s;
            break;
        }
    curStage = def->curStage;
    if (def->zoom > 0) defaultCamZoom = def->zoom;
    if (curStage == "wispen") halloweenLevel = true;
    if (def->cacheFolder) cacheFolder(def->cacheFolder);

    const bool extras = distractions();
    std::vector<std::shared_ptr<FlxSprite>> widthsLater;
    std::shared_ptr<FlxSprite> backCar, city;
    for (const Layer& l : def->layers) {
        auto s = std::make_shared<FlxSprite>(l.x, l.y);
        loadArt(*s, l.art, l.key, libraryOf(l.library));
        if (l.anim && s->animation) {
            s->animation->addByPrefix(l.anim, l.prefix, l.fps, l.looped);
            if (l.playing) s->animation->play(l.anim);
        }
        if (curStage == "halloween" || curStage == "wispen")
            if (s->animation)
                s->animation->addByPrefix("lightning", "halloweem bg lightning strike", 24, false);
        s->scrollFactor->set(l.scroll, l.scrollY < 0 ? l.scroll : l.scrollY);
        if (l.widthFactor > 0) {
            s->setGraphicSize(static_cast<int32_t>(s->get_width() * l.widthFactor));
            s->updateHitbox();
        }
        s->set_antialiasing(l.smooth);
        if (l.still) s->active = false;
        if (l.hidden) s->set_visible(false);
        if (l.field) this->*(l.field) = s;
        if (curStage == "school") widthsLater.push_back(s);
        if (std::string_view(l.key) == "limo/bgLimo") backCar = s;
        if (std::string_view(l.key) == "quenby/city") city = s;
        if (std::string_view(l.key) == "quenby/street") s->set_y(50);

        // The limousine and the passing car join the scene with the characters.
        const bool later = l.field == &P::limo || l.field == &P::fastCar || l.field == &P::micone;
        if (!later && (!l.ifDistractions || extras)) add(s);

        if (backCar && std::string_view(l.key) == "limo/bgLimo" && extras) {
            grpLimoDancers = std::make_shared<flixel::group::FlxTypedGroup<BackgroundDancer>>();
            add(grpLimoDancers);
            for (int i = 0; i < 5; ++i) {
                auto dancer = std::make_shared<BackgroundDancer>(130 + 370 * i, backCar->y - 400);
                dancer->scrollFactor->set(0.4, 0.4);
                grpLimoDancers->add(dancer);
            }
        }
        if (city && std::string_view(l.key) == "quenby/city") {
            quenbyCityLights = std::make_shared<StrumGroup>();
            if (extras) add(quenbyCityLights);
            for (int i = 0; i < 5; ++i) {
                auto light = std::make_shared<FlxSprite>(city->x, 0);
                loadArt(*light, Art::Image, "quenby/win" + std::to_string(i), std::string("week3"));
                light->scrollFactor->set(0.3, 0.3);
                light->set_visible(false);
                light->setGraphicSize(static_cast<int32_t>(light->get_width() * 0.85));
                light->updateHitbox();
                light->set_antialiasing(true);
                quenbyCityLights->add(light);
            }
        }
    }
    if (curStage == "wispen") isHalloween = true;
    if (curStage == "quenby") {
        trainSound = std::make_shared<flixel::system::FlxSound>();
        trainSound->loadEmbedded(Paths::sound("train_passes", std::string("week3")));
        if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->add(trainSound);
    }
    if (curStage == "school" && widthsLater.size() == 6) {
        const int32_t w = static_cast<int32_t>(6 * widthsLater[0]->get_width());
        const std::array<double, 6> factors = {1, 1, 1, 0.8, 1.4, 1};
        for (size_t i = 0; i < 6; ++i) {
            widthsLater[i]->setGraphicSize(static_cast<int32_t>(w * factors[i]));
            widthsLater[i]->updateHitbox();
        }
        auto girls = std::make_shared<BackgroundGirls>(-100, 190);
        girls->scrollFactor->set(0.9, 0.9);
        if (Paths::songFolder(SONG.get("song").stringOr("")) ==
                content::songFolder(content::kWeeks[6].songs[1]) &&
            distractions())
            girls->getScared();
        girls->setGraphicSize(static_cast<int32_t>(girls->get_width() * daPixelZoom));
        girls->updateHitbox();
        bgGirls = girls;
        if (distractions()) add(girls);
    }
    if (curStage == "schoolEvil" && !def->layers.empty())
        for (const auto& m : members)
            if (auto s = std::dynamic_pointer_cast<FlxSprite>(m)) s->scale->set(6, 6);
    if (curStage == "brillroom" || curStage == "brillroomfight") {
        fightgf =
            std::make_shared<Character>(400, 130, std::string(content::role::kFightSceneGirlfriend), false);
        fightgf->scrollFactor->set(0.95, 0.95);
        add(fightgf);
        fightgf->set_alpha(0);
    }
}

void PlayState::placeCharacters() {
    const std::string gfKey = girlfriendKeyFor(SONG, storyWeek);
    gfSprite = std::make_shared<Character>(400, 130, gfKey, false);
    gfSprite->scrollFactor->set(0.95, 0.95);

    const Dynamic& p2 = SONG.get("player2");
    const std::optional<std::string> dadKey =
        p2.isString() ? std::optional<std::string>(p2.asString()) : std::nullopt;
    dadSprite = std::make_shared<Character>(100, 100, dadKey, false);
    auto start = dadSprite->getGraphicMidpoint();
    double startX = start->get_x(), startY = start->get_y();

    Character& d = *dadSprite;
    const std::string k = dadKey.value_or("bf");
    auto mid = [&d] { return d.getGraphicMidpoint(); };
    if (k == "dad") {
        startX += 400;
    } else if (k == "gf") {
        d.setPosition(gfSprite->x, gfSprite->y);
        gfSprite->set_visible(false);
        if (isStoryMode) {
            startX += 600;
            tweenCamIn();
        }
    } else if (k == "brillcop-record") {
        d.set_y(d.y - 80);
        d.set_x(d.x - 800);
    } else if (k == "brillroom" || k == "brillroom3" || k == "brillroomfight") {
        const double my = mid()->get_y();
        startX = my + 1000;
        startY = my;
    } else if (k == content::role::kUnlistedOpponent) {
        d.set_y(d.y + 100);
    } else if (k == content::role::kUnlistedWinterForm) {
        d.set_y(d.y + 130);
    } else if (k == content::role::kWeek5Pair) {
        d.set_x(d.x - 500);
    } else if (k == "lomar") {
        startX += 600;
        d.set_y(d.y + 300);
    } else if (k == "kivvet" || k == "kivvet-angry") {
        d.set_x(d.x + 150);
        d.set_y(d.y + 360);
        const auto m = mid();
        startX = m->get_x() + 300;
        startY = m->get_y();
    } else if (k == content::role::kPackerOpponent) {
        d.set_x(d.x - 150);
        d.set_y(d.y + 100);
        const auto m = mid();
        startX = m->get_x() + 300;
        startY = m->get_y();
    } else if (k == content::kWeeks[2].chartOpponent) {
        d.set_y(d.y + 200);
    }

    const Dynamic& p1 = SONG.get("player1");
    boyfriendSprite = std::make_shared<Boyfriend>(
        770, 450, p1.isString() ? std::optional<std::string>(p1.asString()) : std::nullopt);
    Character& b = *boyfriendSprite;
    Character& g = *gfSprite;
    const auto move = [](Character& c, double dx, double dy) {
        c.set_x(c.x + dx);
        c.set_y(c.y + dy);
    };
    if (curStage == "mirlroom") {
        move(b, 0, 600);
        move(d, 0, 800);
        g.set_visible(false);
    } else if (curStage == "brillroom") {
        move(b, 200, 600);
        move(d, -1400, 670);
        move(g, -300, 450);
    } else if (curStage == "brillroomfight") {
        move(b, 200, 600);
        move(d, -600, 800);
        move(g, -500, 700);
    } else if (curStage == "limo") {
        move(b, 260, -220);
        if (distractions() && fastCar) {
            resetFastCar();
            add(fastCar);
        }
    } else if (curStage == "mall") {
        move(b, 200, 0);
    } else if (curStage == "mallEvil") {
        move(b, 320, 0);
        move(d, 0, -80);
    } else if (curStage == "school" || curStage == "schoolEvil") {
        move(b, 200, 220);
        move(g, 180, 300);
        if (curStage == "schoolEvil" && distractions())
            add(std::make_shared<flixel::addons::effects::FlxTrail>(
                dadSprite, flixel::graphics::FlxGraphicAsset{}, 4, 24, 0.3, 0.069));
    }

    if (!PlayStateChangeables::Optimize) {
        add(gfSprite);
        if (curStage == "limo" && limo) add(limo);
        add(dadSprite);
        add(boyfriendSprite);
    }
    dad = dadSprite;
    gf = gfSprite;
    boyfriend = boyfriendSprite;

    camFollow = std::make_shared<flixel::FlxObject>(0, 0, 1, 1);
    camFollow->setPosition(startX, startY);
}

void PlayState::buildHud() {
    const bool down = PlayStateChangeables::useDownscroll;
    const std::string title = SONG.get("song").stringOr("");
    if (RecordField::truthy(RecordField::saved("songPosition"))) {
        songPosBG = std::make_shared<FlxSprite>(0, 10);
        songPosBG->loadGraphic(Paths::image("healthBar"));
        if (down) songPosBG->set_y(FlxG::height * 0.9 + 45);
        songPosBG->screenCenter(flixel::util::FlxAxes::X);
        songPosBG->scrollFactor->set(0, 0);
        add(songPosBG);
        songPosBar = std::make_shared<flixel::ui::FlxBar>(
            songPosBG->x + 4, songPosBG->y + 4, flixel::ui::FlxBarFillDirection::LEFT_TO_RIGHT,
            static_cast<int32_t>(songPosBG->get_width() - 8),
            static_cast<int32_t>(songPosBG->get_height() - 8), flixel::reflect::ObjectRef::borrow(this),
            "songPositionBar", 0, 90000);
        songPosBar->scrollFactor->set(0, 0);
        songPosBar->createFilledBar(flixel::util::FlxColor(0xFF808080u), flixel::util::FlxColor(0xFF00FF00u));
        add(songPosBar);
        songName = hudText(songPosBG->x + songPosBG->get_width() / 2 - title.size() * 5, songPosBG->y, title,
                           16, 16, "right");
        if (down) songName->set_y(songName->y - 3);
        if (camHUD) songName->set_cameras(std::make_shared<flixel::FlxCameraList>(1, camHUD));
        add(songName);
    }

    healthBarBG = std::make_shared<FlxSprite>(0, FlxG::height * 0.9);
    healthBarBG->loadGraphic(Paths::image("healthBar"));
    if (down) healthBarBG->set_y(50);
    healthBarBG->screenCenter(flixel::util::FlxAxes::X);
    healthBarBG->scrollFactor->set(0, 0);
    add(healthBarBG);

    healthBar = std::make_shared<flixel::ui::FlxBar>(
        healthBarBG->x + 4, healthBarBG->y + 4, flixel::ui::FlxBarFillDirection::RIGHT_TO_LEFT,
        static_cast<int32_t>(healthBarBG->get_width() - 8),
        static_cast<int32_t>(healthBarBG->get_height() - 8), flixel::reflect::ObjectRef::borrow(this),
        "health", 0, 2);
    healthBar->scrollFactor->set(0, 0);
    healthBar->createFilledBar(flixel::util::FlxColor(0xFFFF0000u), flixel::util::FlxColor(0xFF66FF33u));
    add(healthBar);

    const std::string difficulty = CoolUtil::difficultyFromInt(storyDifficulty).value_or("");
    marroEngineWatermark = hudText(
        4, healthBarBG->y + 50,
        title + " - " + difficulty + (Main::watermarks ? " | MQ " + MainMenuState::marroEngineVer : ""), 16,
        16, "right");
    if (down) marroEngineWatermark->set_y(FlxG::height * 0.9 + 45);
    add(marroEngineWatermark);

    scoreTxt = hudText(FlxG::width / 2.0 - 235, healthBarBG->y + 50, "", 20, 16, "center");
    scoreTxt->screenCenter(flixel::util::FlxAxes::X);
    originalX = scoreTxt->x;
    add(scoreTxt);

    const double labelX = healthBarBG->x + healthBarBG->get_width() / 2 - 75;
    const double labelY = down ? healthBarBG->y + 100 : healthBarBG->y - 100;
    replayTxt = hudText(labelX, labelY, "REPLAY", 20, 42, "right");
    replayTxt->set_borderSize(4);
    replayTxt->set_borderQuality(2);
    if (loadRep) add(replayTxt);
    botPlayState = hudText(labelX, labelY, "BOTPLAY", 20, 42, "right");
    botPlayState->set_borderSize(4);
    botPlayState->set_borderQuality(2);
    if (PlayStateChangeables::botPlay && !loadRep) add(botPlayState);

    const Dynamic& p1 = SONG.get("player1");
    const Dynamic& p2 = SONG.get("player2");
    iconP1 = std::make_shared<HealthIcon>(
        p1.isString() ? std::optional<std::string>(p1.asString()) : std::nullopt, true);
    iconP1->set_y(healthBar->y - iconP1->get_height() / 2);
    add(iconP1);
    iconP2 = std::make_shared<HealthIcon>(
        p2.isString() ? std::optional<std::string>(p2.asString()) : std::nullopt, false);
    iconP2->set_y(healthBar->y - iconP2->get_height() / 2);
    add(iconP2);
}

void PlayState::putHudOnCamera() {
    if (!camHUD) return;
    const auto hud = std::make_shared<flixel::FlxCameraList>(1, camHUD);
    const std::vector<std::shared_ptr<flixel::FlxBasic>> pieces = {
        strumLineNotes, notes, healthBar, healthBarBG, iconP1, iconP2, scoreTxt};
    for (const auto& p : pieces)
        if (p) p->set_cameras(hud);
    if (RecordField::truthy(RecordField::saved("songPosition"))) {
        if (songPosBG) songPosBG->set_cameras(hud);
        if (songPosBar) songPosBar->set_cameras(hud);
    }
    marroEngineWatermark->set_cameras(hud);
    if (loadRep) replayTxt->set_cameras(hud);
}

void PlayState::lightsOnIntro() {
    auto cover = std::make_shared<FlxSprite>(0, 0);
    cover->makeGraphic(static_cast<int32_t>(FlxG::width * 2), static_cast<int32_t>(FlxG::height * 2),
                       flixel::util::FlxColor(0xFF000000u));
    add(cover);
    cover->scrollFactor->set(0, 0);
    if (camHUD) camHUD->set_visible(false);
    // The timers hold the screen weakly: it may be left before they fire.
    std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
    const auto zoomOut = [self, cover](flixel::util::FlxTimer&) {
        auto s = self.lock();
        if (!s) return;
        if (s->camHUD) s->camHUD->set_visible(true);
        s->remove(cover);
        if (!FlxG::camera) return s->startCountdown();
        flixel::tweens::TweenOptions options;
        options.ease = flixel::tweens::FlxEase::quadInOut;
        options.onComplete = [self](flixel::tweens::FlxTween&) {
            if (auto p = self.lock()) p->startCountdown();
        };
        flixel::tweens::FlxTween::tween(FlxG::camera, flixel::reflect::record({{"zoom", s->defaultCamZoom}}),
                                        2.5, std::move(options));
    };
    const auto lightsOn = [self, cover, zoomOut](flixel::util::FlxTimer&) {
        auto s = self.lock();
        if (!s) return;
        s->remove(cover);
        if (FlxG::sound) FlxG::sound->play(Paths::sound("Lights_Turn_On"));
        if (s->camFollow) {
            s->camFollow->set_y(-2050);
            s->camFollow->set_x(s->camFollow->x + 200);
            if (FlxG::camera) {
                FlxG::camera->focusOn(s->camFollow->getPosition());
                FlxG::camera->set_zoom(1.5);
            }
        }
        std::make_shared<flixel::util::FlxTimer>()->start(0.8, zoomOut);
    };
    std::make_shared<flixel::util::FlxTimer>()->start(0.1, lightsOn);
}

void PlayState::schoolIntro(const std::shared_ptr<flixel::FlxBasic>& dialogueBox) {
    auto black = std::make_shared<FlxSprite>(-100, -100);
    black->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::util::FlxColor(0xFF000000u));
    black->scrollFactor->set(0, 0);
    add(black);
    const std::string song = content::dashedLower(SONG.get("song").stringOr(""));
    // The second and third songs show the stage at once but wait as long as the first.
    if (song == content::dashedLower(content::kWeeks[6].songs[1]) ||
        song == content::dashedLower(content::kWeeks[6].songs[2]))
        remove(black);
    std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    timer->start(0.3, [self, black, dialogueBox](flixel::util::FlxTimer& t) {
        auto s = self.lock();
        if (!s) return;
        black->set_alpha(black->alpha - 0.15);
        if (black->alpha > 0) {
            t.reset(0.3);
            return;
        }
        if (dialogueBox) {
            s->inCutscene = true;
            s->add(dialogueBox);
        } else {
            s->startCountdown();
        }
        s->remove(black);
    });
}

void PlayState::create() {
    instance = this;
    if (SONG.isNull()) {
        try {
            SONG = Song::loadFromJson(std::string(content::songFolder(content::kTutorialSong)),
                                      std::string(content::songFolder(content::kTutorialSong)));
        } catch (const platform::Error& e) {
            TRACE(std::string("No chart to play and no tutorial chart: ") + e.what());
        }
    }
    // A chart must name its song: every path of the song is built from that name.
    const Dynamic& title = SONG.get("song");
    const std::string folder = title.isString() ? Paths::songFolder(title.asString()) : std::string();
    if (!title.isString() || !platform::ContentPaths::isPlainName(folder)) {
        TRACE(title.isString()
                  ? "Chart refused: its song name is not a plain folder name: " + title.asString()
                  : std::string("Chart refused: it names no song"));
        _refused = true;
        MusicBeatState::create();
        FlxG::switchState(std::make_shared<MainMenuState>());
        return;
    }

    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    if (!isStoryMode) sicks = bads = shits = goods = 0;
    misses = repPresses = repReleases = 0;
    setSongSwitches();
    removedVideo = false;

    // Step 7: the modchart is found on disk, inside the song's data folder.
    const std::string luaPath = Paths::getPath("data/" + folder + "/modchart.lua", platform::AssetType::TEXT);
    std::error_code ec;
    executeModchart = fs::is_regular_file(luaPath, ec);
    if (executeModchart) PlayStateChangeables::Optimize = false;
    TRACE(std::string("Mod chart: ") + (executeModchart ? "true" : "false") + " - " + luaPath);

    storyDifficultyText = CoolUtil::difficultyFromInt(storyDifficulty).value_or("");

    // Presence texts.
    const std::string p2 = SONG.get("player2").stringOr("");
    iconRPC = p2;
    if (p2 == content::role::kWeek4CarForm) iconRPC = std::string(content::role::kWeek4Opponent);
    if (p2 == content::role::kUnlistedWinterForm) iconRPC = std::string(content::role::kUnlistedOpponent);
    if (p2 == "kivvet-angry") iconRPC = "kivvet";
    detailsText = isStoryMode ? "Story Mode: Week " + std::to_string(storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
    DiscordClient::changePresence(
        detailsText + " " + title.asString() + " (" + storyDifficultyText + ") " +
            Ratings::GenerateLetterRank(accuracy, songState()),
        "\nAcc: " + RecordField::text(Dynamic(HelperFunctions::truncateFloat(accuracy, 2))) +
            "% | Score: " + std::to_string(songScore) + " | Misses: " + std::to_string(misses),
        iconRPC);

    // Cameras: the game camera alone by default, the HUD camera transparent above it.
    camGame = std::make_shared<flixel::FlxCamera>();
    camHUD = std::make_shared<flixel::FlxCamera>();
    camHUD->bgColor = camHUD->bgColor & 0x00FFFFFFu;
    if (FlxG::cameras) {
        FlxG::cameras->reset(camGame);
        FlxG::cameras->add(camHUD);
        flixel::FlxCamera::set_defaultCameras(std::make_shared<flixel::FlxCameraList>(1, camGame));
    }
    persistentUpdate = true;
    persistentDraw = true;

    Conductor::mapBPMChanges(SONG);
    Conductor::changeBPM(SONG.get("bpm").floatOr(0));
    TRACE(
        "INFORMATION ABOUT WHAT U PLAYIN WIT:\nFRAMES: " + std::to_string(PlayStateChangeables::safeFrames) +
        "\nZONE: " + RecordField::text(Dynamic(Conductor::safeZoneOffset)) +
        "\nTS: " + RecordField::text(Dynamic(Conductor::timeScale)) +
        "\nBotPlay : " + (PlayStateChangeables::botPlay ? "true" : "false"));

    // Dialogue lines (shown only by the school intro).
    if (auto lines = builtInDialogue(folder); !lines.empty()) {
        dialogue = lines;
    } else {
        for (int i = 0; i < 3; ++i)
            if (folder == content::songFolder(content::kWeeks[6].songs[i]))
                dialogue = CoolUtil::coolTextFile(Paths::getPath(
                    "data/" + folder + "/" + folder + "Dialogue.txt", platform::AssetType::TEXT));
    }

    if (!PlayStateChangeables::Optimize) buildStage(stageKeyFor(SONG, storyWeek));
    placeCharacters();
    TRACE(std::string("boyfriend: ") + boyfriendSprite->curCharacter);
    TRACE(std::string("dad: ") + dadSprite->curCharacter);

    if (loadRep && rep) {
        PlayStateChangeables::useDownscroll = RecordField::truthy(rep->replay.get("isDownscroll"));
        PlayStateChangeables::safeFrames = RecordField::toInt(rep->replay.get("sf"));
        PlayStateChangeables::botPlay = true;
    }
    TRACE("uh " + std::to_string(PlayStateChangeables::safeFrames));
    TRACE("SF CALC: " +
          std::to_string(static_cast<int64_t>(std::floor(1000.0 * PlayStateChangeables::safeFrames / 60))));

    Conductor::songPosition = -5000;
    strumLine = std::make_shared<FlxSprite>(0, 50);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor->set(0, 0);
    if (PlayStateChangeables::useDownscroll) strumLine->set_y(FlxG::height - 165);
    strumLine->visible = false;

    strumLineNotes = std::make_shared<StrumGroup>();
    add(strumLineNotes);
    playerStrums = std::make_shared<StrumGroup>();
    cpuStrums = std::make_shared<StrumGroup>();

    TRACE(curStage + "load");
    TRACE("song looks gucci");
    Note::look = noteLook();
    generateSong(title.asString());
    TRACE("generated");

    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow.reset();
    }
    add(camFollow);
    if (FlxG::camera) {
        double fps = 0;
        if (auto* stage = FlxG::get_stage(); stage && stage->get_numChildren() > 0)
            if (auto* main = dynamic_cast<Main*>(stage->getChildAt(0).get())) fps = main->getFPS();
        // Before the counter has measured a frame the follow runs at the fastest rate it allows.
        const double lerp = fps > 0 ? 0.04 * 30 / fps : 60.0 / std::max(1, FlxG::updateFramerate);
        FlxG::camera->follow(camFollow, flixel::FlxCameraFollowStyle::LOCKON, lerp);
        FlxG::camera->set_zoom(defaultCamZoom);
        FlxG::camera->focusOn(camFollow->getPosition());
    }
    if (FlxG::worldBounds) FlxG::worldBounds->set(0, 0, FlxG::width, FlxG::height);
    FlxG::fixedTimestep = false;

    buildHud();
    putHudOnCamera();
    preloadPopUps();

    startingSong = true;
    TRACE("starting");
    if (isStoryMode) {
        const std::string song = content::dashedLower(curSong);
        const auto school = [](size_t i) { return content::dashedLower(content::kWeeks[6].songs[i]); };
        if (song == school(1)) {
            if (FlxG::sound) FlxG::sound->play(Paths::sound("ANGRY"));
            schoolIntro(nullptr);
        } else if (song == school(0) || song == school(2)) {
            schoolIntro(nullptr);
        } else if (song == content::dashedLower(content::kWeeks[5].songs[2])) {
            lightsOnIntro();
        } else {
            startCountdown();
        }
    } else {
        startCountdown();
    }

    if (!loadRep) rep = std::make_shared<Replay>("na", Conductor::safeFrames);

    if ((_keyStage = FlxG::get_stage())) {
        _keyListener = _keyStage->addEventListener(
            platform::KeyboardEvent::KEY_DOWN,
            [this](platform::Event& e) { handleInput(static_cast<platform::KeyboardEvent&>(e)); });
    }
    MusicBeatState::create();
}

NoteLook PlayState::noteLook() {
    NoteLook look;
    const platform::Dynamic& style = SONG.get("noteStyle");
    look.style = style.isString() ? style.asString() : storyWeek == 6 ? "pixel" : "normal";
    look.pixelStage = isPixelStage();
    look.pixelZoom = daPixelZoom;
    look.speed = songSpeed();
    return look;
}
