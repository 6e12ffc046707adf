/*
 * Builds the scenery of a song from a table of stages and layers, puts the three characters on it
 * and moves its props while the song plays. A stage key picks a table row, whose layers become
 * sprites in the scene; props that move later are also kept in SongStage fields. Building has to
 * come before placing the characters, because placement reads the session's stage name and the
 * limousine and car made by the layers. After that, the beat and frame calls drive dancers,
 * lights, train, car and lightning from those fields and the session's stage name. The saved
 * distractions setting is asked again at each use and holds back most of the moving props.
 */
#include "play/SongStage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/CharacterLook.h"
#include "characters/SongCharacter.h"
#include "content/CharacterDefinitions.h"
#include "content/ContentTable.h"
#include "content/LevelScope.h"
#include "content/Paths.h"
#include "engine/addons/effects/FlxTrail.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxTimer.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "play/SongSession.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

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
    // addLayers stores the sprite through this member pointer, so beat, frame and the placing code
    // can reach it after the table has been walked.
    std::shared_ptr<FlxSprite> SongStage::*field;  // null: a local sprite
    double x, y;
    Art art;
    const char* key;
    const char* library;  // null: no library
    double scroll = 1;
    double scrollY = -1;  // -1: same as scroll
    // 0 leaves size and hitbox alone; any other value multiplies the width the loaded art has, so
    // 0.85 draws a 1000 pixel picture 850 wide.
    double widthFactor = 0;
    bool smooth = false;
    // Clears the sprite's active flag, so it gets no updates; only for layers that neither animate
    // nor move.
    bool still = false;
    // The sprite still joins the scene and keeps its place in the drawing order; it is just
    // invisible until something shows it.
    bool hidden = false;
    // Without distractions the sprite is still made and stored in its field, but it does not join
    // the scene.
    bool ifDistractions = false;
    bool added = true;
    // With no name here the prefix, rate, loop and playing values below are ignored.
    const char* anim = nullptr;
    const char* prefix = nullptr;
    int fps = 30;
    bool looped = true;
    // Starts the animation as soon as the sprite is made; the crowds and santa leave it false
    // because beat plays theirs.
    bool playing = false;
};

// The two names can differ: a chart's "halloween" runs as "wispen". Look up the table with the
// chart's name and compare the session's curStage with the other.
struct StageDef {
    const char* key;       // as the chart names it
    const char* curStage;  // as the scene knows it
    double zoom;           // 0 keeps 1.05
    const char* cacheFolder;
    std::vector<Layer> layers;
};

using P = SongStage;

// Layers are listed back to front, since they join the scene in this order. The "stage" entry has
// to stay last because stageFor falls back to the last one. The values after the library follow
// the order of Layer's fields: "0.2, -1, 0.8, true, true" is scroll 0.2 both ways, 0.8 of the
// width, smooth and still.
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
    // The table is made at the first call and lives until the program ends, so references and key
    // views taken from it stay valid.
    return table;
}

// The week library a stage's layers come from, if any (the shared one is every level's fallback).
const char* libraryOfStage(const StageDef& def) {
    // The first layer with a library of its own decides. Limo gives "week4", while mirlroom names
    // only the shared one and so gives null.
    for (const Layer& layer : def.layers)
        if (layer.library && std::string_view(layer.library) != "shared") return layer.library;
    return nullptr;
}

// The pictures a stage brings with it (its note style, count-in, ratings, dialogue and game-over
// art) are looked up at the current level: it becomes the stage's own library, whichever road
// (menu, story, editor, replay) started the song.
void useLevel(const std::string& library) {
    // A library that is not loaded is only traced; the level is switched all the same and the song
    // goes on.
    if (Paths::currentLevel != library) Paths::setCurrentLevel(library);
    if (!platform::Assets::getLibrary(library))
        TRACE("The stage's library is not loaded: " + platform::printable(library));
}

Paths::Library libraryOf(const char* library) {
    return library ? Paths::Library(std::string(library)) : Paths::Library(std::nullopt);
}

// The image of a layer, or the sprite's placeholder graphic when the file is missing.
void loadArt(FlxSprite& sprite, Art art, const std::string& key, const Paths::Library& library) {
    // Atlas layers are checked by their picture too, so an atlas without its picture never gets as
    // far as being parsed.
    const std::string image = Paths::getPath("images/" + key + ".png", platform::AssetType::IMAGE, library);
    if (!platform::Assets::exists(image)) {
        TRACE("Stage image missing, drawn as the placeholder: " + platform::printable(image));
        return;
    }
    if (art == Art::Image) {
        sprite.loadGraphic(image);
    } else {
        auto frames =
            art == Art::Sparrow ? Paths::getSparrowAtlas(key, library) : Paths::getPackerAtlas(key, library);
        // Null frames are not handed to the sprite, which keeps the graphic it was made with.
        if (frames)
            sprite.set_frames(frames);
        else
            TRACE("Stage atlas unreadable, drawn as the placeholder: " + platform::printable(key));
    }
}
int32_t randomInt(int32_t min, int32_t max) {
    // Both ends can be drawn. With no generator installed the answer is the lower end, which keeps
    // callers within their range.
    return FlxG::random ? FlxG::random->int_(min, max) : min;
}

// A chance of n percent. The draw is made whether or not the caller's other conditions hold, so
// the generator's sequence does not depend on them.
bool chance(double percent) {
    // With no generator this is always false, so the car, the train and the lightning never start
    // by themselves.
    return FlxG::random && FlxG::random->float_(0, 100) < percent;
}

// Matches the chart's name exactly, and an unknown key gets the plain "stage" entry. Passing a
// curStage value can go wrong here: "wispen" is no key, so it would also end at "stage".
const StageDef& stageFor(const std::string& key) {
    const auto& table = stages();
    for (const auto& s : table)
        if (key == s.key) return s;
    return table.back();
}

// A sprite of a stage row, not yet in the scene.
std::shared_ptr<FlxSprite> makeLayer(const Layer& l, const std::string& stage) {
    auto s = std::make_shared<FlxSprite>(l.x, l.y);
    loadArt(*s, l.art, l.key, libraryOf(l.library));
    // Animations need the frames that loadArt has just set, so this has to follow it.
    if (l.anim && s->animation) {
        s->animation->addByPrefix(l.anim, l.prefix, l.fps, l.looped);
        if (l.playing) s->animation->play(l.anim);
    }
    // The name passed in is the session's curStage, which is "wispen" by the time the layers are
    // made. The strike is added without looping, and lightningStrike plays it by this name.
    if (stage == "halloween" || stage == "wispen")
        if (s->animation) s->animation->addByPrefix("lightning", "halloweem bg lightning strike", 24, false);
    // A negative vertical factor copies the horizontal one. The school building's 0.6 and 0.9
    // differ, so it scrolls less sideways than up and down.
    s->scrollFactor->set(l.scroll, l.scrollY < 0 ? l.scroll : l.scrollY);
    if (l.widthFactor > 0) {
        // The new width is cut to whole pixels. Sizing changes only the scale, so the hitbox has
        // to be recomputed afterwards to match what is drawn.
        s->setGraphicSize(static_cast<int32_t>(s->get_width() * l.widthFactor));
        s->updateHitbox();
    }
    s->set_antialiasing(l.smooth);
    if (l.still) s->active = false;
    if (l.hidden) s->set_visible(false);
    return s;
}

// Called right after the background car has joined the scene, so the dancers draw over it and
// under the layers that follow. Five of them stand 370 apart at x 130, 500, 870, 1240 and 1610,
// 400 pixels above the car's y: with the car at 480 that is 80.
void addLimoDancers(SongStage& stage, StageScreen& screen, const FlxSprite& backCar) {
    stage.grpLimoDancers = std::make_shared<flixel::group::FlxTypedGroup<BackgroundDancer>>();
    screen.addToScene(stage.grpLimoDancers);
    for (int i = 0; i < 5; ++i) {
        auto dancer = std::make_shared<BackgroundDancer>(130 + 370 * i, backCar.y - 400);
        dancer->scrollFactor->set(0.4, 0.4);
        stage.grpLimoDancers->add(dancer);
    }
}

// The city's lit windows, one picture each.
constexpr int kCityLights = 5;
std::string cityLight(int i) {
    return "quenby/win" + std::to_string(i);
}

// The group is filled even without distractions, but then it is not in the scene. Scroll 0.3 and
// width factor 0.85 repeat the city layer's values; if one changes the other must too, or the
// windows drift off the buildings.
void addCityLights(SongStage& stage, StageScreen& screen, const FlxSprite& city, bool extras) {
    stage.quenbyCityLights = std::make_shared<flixel::group::FlxTypedGroup<flixel::FlxSprite>>();
    if (extras) screen.addToScene(stage.quenbyCityLights);
    for (int i = 0; i < kCityLights; ++i) {
        auto light = std::make_shared<FlxSprite>(city.x, 0);
        loadArt(*light, Art::Image, cityLight(i), std::string("week3"));
        light->scrollFactor->set(0.3, 0.3);
        // All windows start dark; cityBeat lights one at a time.
        light->set_visible(false);
        light->setGraphicSize(static_cast<int32_t>(light->get_width() * 0.85));
        light->updateHitbox();
        light->set_antialiasing(true);
        stage.quenbyCityLights->add(light);
    }
}

// The rows of a stage into the scene, in order; the school's rows are returned to be sized
// together afterwards.
std::vector<std::shared_ptr<FlxSprite>> addLayers(SongStage& stage, StageScreen& screen,
                                                  const StageDef& def) {
    const bool extras = distractions();
    std::vector<std::shared_ptr<FlxSprite>> widthsLater;
    for (const Layer& l : def.layers) {
        // The stage name is read from the session here, so build has to set it before the layers
        // are made.
        auto s = makeLayer(l, screen.session().curStage);
        if (l.field) stage.*(l.field) = s;
        // The school's sizes all derive from its first layer's width, so its sprites are collected
        // in table order for fitSchool.
        if (screen.session().curStage == "school") widthsLater.push_back(s);
        const std::string_view key = l.key;
        if (key == "quenby/street") s->set_y(50);

        // The limousine and the passing car join the scene with the characters.
        const bool later = l.field == &P::limo || l.field == &P::fastCar || l.field == &P::micone;
        if (!later && (!l.ifDistractions || extras)) screen.addToScene(s);

        // The extra groups are added inside the loop, not after it, because their place in the
        // drawing order is just above the layer they belong to.
        if (key == "limo/bgLimo" && extras) addLimoDancers(stage, screen, *s);
        if (key == "quenby/city") addCityLights(stage, screen, *s, extras);
    }
    return widthsLater;
}

// Needs the school's six layers in table order; finishStage checks the count before calling, as
// the indexes here are fixed.
void fitSchool(SongStage& stage, StageScreen& screen,
               const std::vector<std::shared_ptr<FlxSprite>>& widthsLater) {
    // Six times the sky's width is the common measure. A sky 300 wide gives 1800, the back trees
    // at 0.8 become 1440 and the front trees at 1.4 become 2520.
    const int32_t w = static_cast<int32_t>(6 * widthsLater[0]->get_width());
    const std::array<double, 6> factors = {1, 1, 1, 0.8, 1.4, 1};
    for (size_t i = 0; i < 6; ++i) {
        widthsLater[i]->setGraphicSize(static_cast<int32_t>(w * factors[i]));
        widthsLater[i]->updateHitbox();
    }
    auto girls = std::make_shared<BackgroundGirls>(-100, 190);
    girls->scrollFactor->set(0.9, 0.9);
    // The chart's title is turned into its folder form before it is compared, and the other side
    // is the folder of the second song in that week's list. getScared comes before the sizing
    // below, so the width is read after it.
    if (Paths::songFolder(screen.session().SONG.get("song").stringOr("")) ==
            content::songFolder(content::kWeeks[6].songs[1]) &&
        distractions())
        girls->getScared();
    girls->setGraphicSize(static_cast<int32_t>(girls->get_width() * CharacterLook::pixelZoom));
    girls->updateHitbox();
    stage.bgGirls = girls;
    // The group is stored above in any case, so beat may find it set while it is not in the scene.
    if (distractions()) screen.addToScene(girls);
}

// The stages whose scripted steps bring in a second girlfriend.
bool hasFightGirlfriend(std::string_view curStage) {
    return curStage == "brillroom" || curStage == "brillroomfight";
}

// What a stage adds once its rows are in: sounds, sizes and the extra girlfriend.
void finishStage(SongStage& stage, StageScreen& screen, const StageDef& def,
                 const std::vector<std::shared_ptr<FlxSprite>>& widthsLater) {
    const std::string& key = screen.session().curStage;
    // This flag, not the stage name, is what lets beat strike lightning.
    if (key == "wispen") stage.isHalloween = true;
    if (key == "quenby") {
        // The train's timing hangs on this sound: updateTrainPos waits for its position before it
        // moves anything.
        stage.trainSound = std::make_shared<flixel::system::FlxSound>();
        stage.trainSound->loadEmbedded(Paths::sound("train_passes", std::string("week3")));
        if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->add(stage.trainSound);
    }
    // Any other number of layers skips the sizing and the girls, as fitSchool would index past the
    // end.
    if (key == "school" && widthsLater.size() == 6) fitSchool(stage, screen, widthsLater);
    // Scales every sprite that is in the scene at this moment. The characters join later, in
    // addCharacters, and so keep their own size; adding them earlier would enlarge them too.
    if (key == "schoolEvil" && !def.layers.empty())
        for (const auto& m : screen.sceneMembers())
            if (auto s = std::dynamic_pointer_cast<FlxSprite>(m)) s->scale->set(6, 6);
    if (hasFightGirlfriend(key)) {
        auto fightgf =
            std::make_shared<Character>(400, 130, std::string(content::role::kFightSceneGirlfriend), false);
        fightgf->scrollFactor->set(0.95, 0.95);
        screen.addToScene(fightgf);
        // Transparent, not absent: she is in the scene already, beneath the characters that join
        // afterwards, and a later step only has to raise her alpha.
        fightgf->set_alpha(0);
        screen.castFightGirlfriend(std::move(fightgf));
    }
}

}  // namespace

// ---- building ----

std::shared_ptr<FlxSprite> SongStage::layer(double x, double y, const std::string& image,
                                            const std::optional<std::string>& library, double scroll) {
    // The sprite is returned without being added to the scene, so the caller decides its place in
    // the drawing order.
    auto s = std::make_shared<FlxSprite>(x, y);
    loadArt(*s, Art::Image, image, library);
    s->scrollFactor->set(scroll, scroll);
    return s;
}

namespace {

// An edition folder of the shared library as the stage caches it: each picture's name, or why
// there is none.
struct FolderPictures {
    std::vector<std::string> names;
    std::string error;
};

FolderPictures listFolder(const std::string& folder) {
    // The shared library's own list (its manifest and the mods over it), not the working folder.
    FolderPictures out;
    // For the folder "crill" the prefix is 27 characters, so "assets/shared/images/crill/a.png"
    // yields the name "a": 32 characters less the prefix and the 4 of ".png". A further slash
    // after the prefix marks a subfolder, which is passed over.
    const std::string prefix = "assets/shared/images/" + folder + "/";
    if (const auto library = platform::Assets::getLibrary("shared"))
        for (const std::string& id : library->list(platform::AssetType::IMAGE))
            if (id.starts_with(prefix) && id.ends_with(".png") &&
                id.find('/', prefix.size()) == std::string::npos)
                out.names.push_back(id.substr(prefix.size(), id.size() - prefix.size() - 4));
    // Sorting makes the caching order and the trace the same whatever order the library lists its
    // files in.
    std::sort(out.names.begin(), out.names.end());
    // A library that is not loaded ends here as well, since it leaves the names empty.
    if (out.names.empty()) out.error = "No pictures listed under shared:" + prefix + ": nothing cached";
    return out;
}

// Both caching and listing take their ids from here, so what cachedPictures reports is what
// cacheFolder loads.
std::string folderPicture(const std::string& folder, const std::string& name) {
    return Paths::image(folder + "/" + name, std::string("shared"));
}

}  // namespace

// Loads the folder's pictures into the bitmap cache ahead of use, so that showing one during the
// song need not read it first. With no bitmap cache installed the names are only traced.
void SongStage::cacheFolder(const std::string& folder) {
    TRACE("caching images...");
    const FolderPictures listed = listFolder(folder);
    if (!listed.error.empty()) {
        // Without the folder the scripted events draw placeholders; the song still plays.
        TRACE(listed.error);
        return;
    }
    for (const auto& name : listed.names) {
        if (FlxG::bitmap) FlxG::bitmap->add(folderPicture(folder, name));
        TRACE("cached " + platform::printable(name));
    }
}

// Gives the ids cacheFolder would load for this stage without loading them. Stages with no folder,
// and unknown keys, give an empty list.
std::vector<std::string> SongStage::cachedPictures(const std::string& key) {
    std::vector<std::string> ids;
    const StageDef& def = stageFor(key);
    if (!def.cacheFolder) return ids;
    for (const auto& name : listFolder(def.cacheFolder).names)
        ids.push_back(folderPicture(def.cacheFolder, name));
    return ids;
}

// The views point at literals in the stage table and stay valid after the call.
std::vector<std::string_view> SongStage::keys() {
    std::vector<std::string_view> out;
    for (const auto& s : stages()) out.emplace_back(s.key);
    return out;
}

// Walks the same table as build but loads nothing and touches no scene. A prop added in code by
// addLayers or finishStage must be added here too, or it is missing from the list. An id can come
// twice: mirlroom uses one picture in two layers.
std::vector<std::string> SongStage::pictureIds(const std::string& key) {
    std::vector<std::string> ids;
    const StageDef& def = stageFor(key);
    for (const Layer& l : def.layers) {
        ids.push_back(Paths::getPath("images/" + std::string(l.key) + ".png", platform::AssetType::IMAGE,
                                     libraryOf(l.library)));
        // The parts the layers bring (as addLayers adds them).
        if (std::string_view(l.key) == "limo/bgLimo") ids.push_back(BackgroundDancer::pictureId());
        if (std::string_view(l.key) == "quenby/city")
            for (int i = 0; i < kCityLights; ++i)
                ids.push_back(Paths::getPath("images/" + cityLight(i) + ".png", platform::AssetType::IMAGE,
                                             std::string("week3")));
    }
    // Tests the entry's curStage and not the key passed in, so a key that fell back to "stage" is
    // judged by the entry really used.
    if (std::string_view(def.curStage) == "school") ids.push_back(BackgroundGirls::pictureId());
    if (hasFightGirlfriend(def.curStage))
        if (const characters::Row* row = characters::find(content::role::kFightSceneGirlfriend))
            ids.push_back(Paths::getPath(
                "images/" + std::string(row->atlas) + ".png", platform::AssetType::IMAGE,
                row->library.empty() ? Paths::Library() : Paths::Library(std::string(row->library))));
    // What the build caches for the scripted steps.
    for (auto& id : cachedPictures(key)) ids.push_back(std::move(id));
    return ids;
}

// Answers which library should be the current level for this stage and chart; no value means that
// build leaves the level as it is.
std::optional<std::string> SongStage::levelOf(const std::string& key, const Dynamic& song) {
    std::optional<std::string> level;
    if (const char* library = libraryOfStage(stageFor(key))) level = library;
    // The pixel note style's pictures live with the school's stage.
    const Dynamic& style = song.get("noteStyle");
    if (style.isString() && style.asString() == "pixel") {
        std::optional<LevelScope> at;
        // Looks for the arrows as they would be found at the stage's own level. Without a library
        // of its own the stage is checked at the level now current.
        if (level) at.emplace(*level);
        // The school's library replaces the stage's only when the arrows cannot be found. A pixel
        // chart on "stage" therefore moves to "week6" if the current level lacks them.
        if (!platform::Assets::exists(Paths::image("weeb/pixelUI/arrows-pixels")))
            if (const char* library = libraryOfStage(stageFor("school"))) level = library;
    }
    return level;
}

// The order matters. The stage name goes first because the layers and the finishing step read it
// back from the session; the level follows because layers without a library are looked up at the
// current level; finishing is last because it resizes what the layers made.
void SongStage::build(const std::string& key) {
    const StageDef& def = stageFor(key);
    _screen.setStageKey(def.curStage);
    if (const auto level = levelOf(key, _screen.session().SONG)) useLevel(*level);
    if (def.zoom > 0) _screen.setRestingZoom(def.zoom);
    if (_screen.session().curStage == "wispen") _screen.markHalloweenLevel();
    if (def.cacheFolder) cacheFolder(def.cacheFolder);
    const auto widthsLater = addLayers(*this, _screen, def);
    finishStage(*this, _screen, def, widthsLater);
}

void SongStage::placeCharacters() {
    const SongSession& session = _screen.session();
    const std::string gfKey = SongSession::girlfriendKeyFor(session.SONG, session.storyWeek);
    auto gf = std::make_shared<Character>(400, 130, gfKey, false);
    gf->scrollFactor->set(0.95, 0.95);

    const Dynamic& p2 = session.SONG.get("player2");
    // Without a text value the character gets no key, while placeOpponent treats the same case as
    // "bf", for which it has no adjustment.
    const std::optional<std::string> dadKey =
        p2.isString() ? std::optional<std::string>(p2.asString()) : std::nullopt;
    auto dad = std::make_shared<Character>(100, 100, dadKey, false);
    // Taken at the position 100, 100, before any shift. The camera start is worked out from this
    // point, so the moves made later by placeOnStage do not change it.
    auto start = dad->getGraphicMidpoint();
    double startX = start->get_x(), startY = start->get_y();
    placeOpponent(*dad, *gf, startX, startY);

    const Dynamic& p1 = session.SONG.get("player1");
    auto boyfriend = std::make_shared<Boyfriend>(
        770, 450, p1.isString() ? std::optional<std::string>(p1.asString()) : std::nullopt);
    // Has to precede the next two calls, which take the sprites from the session and not from
    // these locals.
    _screen.castCharacters(gf, dad, boyfriend);
    placeOnStage();
    addCharacters();

    _screen.startCameraAt(startX, startY);
}

// Adjustments for the opponent itself; placeOnStage adds the stage's shift on top. startX and
// startY come in as the unshifted midpoint, and each branch adds to them, replaces them or leaves
// them.
void SongStage::placeOpponent(Character& d, Character& gf, double& startX, double& startY) {
    const Dynamic& p2 = _screen.session().SONG.get("player2");
    const std::string k = p2.isString() ? p2.asString() : std::string("bf");
    // Computed anew at each call, so a branch that moves the opponent first gets the midpoint of
    // the new place.
    auto mid = [&d] { return d.getGraphicMidpoint(); };
    if (k == "dad") {
        startX += 400;
    } else if (k == "gf") {
        // This opponent takes the girlfriend's exact spot and she is hidden, so the two are not
        // drawn over each other.
        d.setPosition(gf.x, gf.y);
        gf.set_visible(false);
        if (_screen.session().isStoryMode) {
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
        // The start moves only sideways here: the opponent drops by 300, but startY keeps the
        // height from before the drop.
        startX += 600;
        d.set_y(d.y + 300);
    } else if (k == "kivvet" || k == "kivvet-angry") {
        d.set_x(d.x + 150);
        d.set_y(d.y + 360);
        // Read after the move, so the camera start follows the opponent to x 250, y 460, then goes
        // 300 further right.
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
}

void SongStage::placeOnStage() {
    // All three sprites are dereferenced without a check, so they must have been cast before this
    // is called.
    Character& b = *_screen.session().boyfriendSprite;
    Character& d = *_screen.session().dadSprite;
    Character& g = *_screen.session().gfSprite;
    const auto move = [](Character& c, double dx, double dy) {
        c.set_x(c.x + dx);
        c.set_y(c.y + dy);
    };
    const std::string& curStage = _screen.session().curStage;
    if (curStage == "mirlroom") {
        move(b, 0, 600);
        move(d, 0, 800);
        g.set_visible(false);
    } else if (curStage == "brillroom") {
        move(b, 200, 600);
        // Shifts add to where the character already stands: an opponent left at 100, 100 ends at
        // -1300, 770.
        move(d, -1400, 670);
        move(g, -300, 450);
    } else if (curStage == "brillroomfight") {
        move(b, 200, 600);
        move(d, -600, 800);
        move(g, -500, 700);
    } else if (curStage == "limo") {
        move(b, 260, -220);
        // The car is parked off to the left before it joins the scene, and it joins ahead of the
        // characters, so they are drawn over it.
        if (distractions() && fastCar) {
            resetFastCar();
            _screen.addToScene(fastCar);
        }
    } else if (curStage == "mall") {
        move(b, 200, 0);
    } else if (curStage == "mallEvil") {
        move(b, 320, 0);
        move(d, 0, -80);
    } else if (curStage == "school" || curStage == "schoolEvil") {
        move(b, 200, 220);
        move(g, 180, 300);
        // Added before the opponent, so the trail lies behind it. Four copies start at alpha 0.3
        // and lose 0.069 each, the last being 0.093.
        if (curStage == "schoolEvil" && distractions())
            _screen.addToScene(std::make_shared<flixel::addons::effects::FlxTrail>(
                _screen.session().dadSprite, flixel::graphics::FlxGraphicAsset{}, 4, 24, 0.3, 0.069));
    }
}

void SongStage::addCharacters() {
    // The order is the drawing order: the girlfriend is behind the limousine, the opponent and the
    // player in front of it. With Optimize on no character is drawn, yet all three stay cast in
    // the session.
    if (!_screen.session().switches.Optimize) {
        _screen.addToScene(_screen.session().gfSprite);
        if (_screen.session().curStage == "limo" && limo) _screen.addToScene(limo);
        _screen.addToScene(_screen.session().dadSprite);
        _screen.addToScene(_screen.session().boyfriendSprite);
    }
}

// ---- life ----

void SongStage::frame(double elapsed) {
    if (_screen.session().curStage == "quenby" && trainMoving && !_screen.session().switches.Optimize) {
        // The train advances at most one step per frame once a 24th of a second has gathered, and
        // the remainder is dropped. At 60 frames a second every third frame steps, which makes 20
        // steps a second.
        trainFrameTiming += elapsed;
        if (trainFrameTiming >= 1.0 / 24.0) {
            updateTrainPos();
            trainFrameTiming = 0;
        }
    }
}

// Without a built stage (the optimised scene) curStage may still name the last song's stage: its
// props are absent here and are left alone.
void SongStage::beat() {
    const std::string& curStage = _screen.session().curStage;
    const bool extras = distractions();
    if (curStage == "limo") {
        if (extras) {
            if (grpLimoDancers)
                grpLimoDancers->forEach([](const std::shared_ptr<BackgroundDancer>& d) { d->dance(); });
            // The draw stands first, so it is made even while the car is away or missing.
            if (chance(10) && fastCarCanDrive && fastCar) fastCarDrive();
        }
    } else if (curStage == "mall") {
        if (extras) {
            // Playing with force restarts the bounce on each beat even if the last one has not
            // finished.
            for (const auto& p : {upperBoppers, bottomBoppers})
                if (p && p->animation) p->animation->play("bop", true);
            if (santa && santa->animation) santa->animation->play("idle", true);
        }
    } else if (curStage == "quenby") {
        cityBeat();
    } else if (curStage == "school") {
        if (extras && bgGirls) bgGirls->dance();
    }

    // Wide: the beat and offset may be written by name with any value.
    if (isHalloween && chance(10) &&
        _screen.currentBeat() > static_cast<int64_t>(lightningStrikeBeat) + lightningOffset && extras &&
        halloweenBG)
        lightningStrike();
}

void SongStage::cityBeat() {
    const bool extras = distractions();
    if (extras) {
        // Counts the beats the train rests and stops at the largest value, since one more would
        // overflow.
        if (!trainMoving && trainCooldown < std::numeric_limits<int32_t>::max()) trainCooldown += 1;
        if (_screen.currentBeat() % 4 == 0 && quenbyCityLights && quenbyCityLights->length > 0) {
            // All windows go dark first, so only the one drawn below is lit until the next fourth
            // beat.
            for (const auto& light : quenbyCityLights->members)
                if (light) light->set_visible(false);
            curLight = FlxG::random ? FlxG::random->int_(0, quenbyCityLights->length - 1) : 0;
            if (auto* lit = quenbyCityLights->rawAt(curLight)) lit->set_visible(true);
        }
    }
    // Considered on beats 4, 12, 20 and so on, with a 30 percent chance. The cooldown must pass 8,
    // and each start sets it between -4 and 0, so 9 to 13 resting beats have to pass before the
    // next train.
    if (_screen.currentBeat() % 8 == 4 && chance(30) && !trainMoving && trainCooldown > 8 && extras &&
        quenbyTrain) {
        trainCooldown = FlxG::random ? FlxG::random->int_(-4, 0) : 0;
        trainStart();
    }
}

// ---- the passing car of the limousine stage ----

void SongStage::fastCarDrive() {
    if (!distractions() || !fastCar) return;
    if (FlxG::sound) FlxG::sound->play(Paths::sound("carPass" + std::to_string(randomInt(0, 1))), 0.7);
    // One frame's worth of 510 to 660 pixels: the car crosses in a few frames. A frame of no
    // time (time scale 0) counts as one frame at the update rate, not an infinite speed.
    const double frame =
        FlxG::elapsed > 0 ? FlxG::elapsed : 1.0 / std::max<int32_t>(FlxG::updateFramerate, 1);
    // Speed is in pixels per second, so dividing by the frame's length fixes the distance per
    // frame: a draw of 170 at a 60th of a second gives 30600, which is 510 pixels a frame.
    fastCar->velocity->set_x(randomInt(170, 220) / frame * 3);
    // Blocks a second pass until resetFastCar, run by the timer below after two seconds, allows it
    // again.
    fastCarCanDrive = false;
    // The stage lives as long as its screen.
    std::make_shared<flixel::util::FlxTimer>()->start(
        2, [self = _screen.lifetime(), this](flixel::util::FlxTimer&) {
            // The timer can outlast the screen. The handle fails to lock once the screen is gone,
            // and the captured stage is then left untouched.
            if (self.lock()) resetFastCar();
        });
}

// Parks the car far to the left, at rest, at a new height between 140 and 250, and lets beat send
// it again.
void SongStage::resetFastCar() {
    if (!distractions() || !fastCar) return;
    fastCar->set_x(-12600);
    fastCar->set_y(randomInt(140, 250));
    fastCar->velocity->set_x(0);
    fastCarCanDrive = true;
}

// ---- the train of the city stage ----

void SongStage::trainStart() {
    // Starts the sound and marks the train as under way, but the picture stays put until
    // updateTrainPos sees the sound reach its mark.
    if (!distractions()) return;
    trainMoving = true;
    if (trainSound && !trainSound->get_playing()) trainSound->play(true);
}

void SongStage::updateTrainPos() {
    if (!distractions()) return;
    // The position is in milliseconds: the train appears 4.7 seconds into its sound. The
    // girlfriend's animation is asked for again at every step from then on.
    if (trainSound && trainSound->get_time() >= 4700) {
        startedMoving = true;
        if (_screen.session().gf) _screen.session().gf->playAnim("hairBlow");
    }
    if (!startedMoving || !quenbyTrain) return;
    quenbyTrain->set_x(quenbyTrain->x - 400);
    // One picture stands in for a long train: past -2000 it jumps back to -1150 and counts as
    // another car. After the first pass each car takes three steps, -1550, -1950 and -2350.
    if (quenbyTrain->x < -2000 && !trainFinishing) {
        quenbyTrain->set_x(-1150);
        trainCars -= 1;
        // The eighth jump of a train of 8 brings the count to 0. The jumps then stop and the
        // picture runs on from -1150.
        if (trainCars < 1) trainFinishing = true;
    }
    // Reached on the eighth step after the last jump, at -4350, when the tail has left the screen.
    if (quenbyTrain->x < -4000 && trainFinishing) trainReset();
}

// Puts back everything the next run depends on: the place beyond the right edge, the 8 cars and
// the three flags. The cooldown is not touched here, as cityBeat sets it when a train starts.
void SongStage::trainReset() {
    if (!distractions()) return;
    if (_screen.session().gf) _screen.session().gf->playAnim("hairFall");
    if (quenbyTrain) quenbyTrain->set_x(FlxG::width + 200);
    trainMoving = false;
    trainCars = 8;
    trainFinishing = false;
    startedMoving = false;
}

// ---- lightning over the haunted house ----

void SongStage::lightningStrike() {
    const int32_t n = randomInt(1, 2);
    if (FlxG::sound) FlxG::sound->play(Paths::sound("thunder_" + std::to_string(n)));
    if (halloweenBG && halloweenBG->animation) halloweenBG->animation->play("lightning");
    // Together with the offset this sets the pause. A strike at beat 40 with offset 8 allows the
    // next from beat 49 on, because beat asks for strictly more than the sum.
    lightningStrikeBeat = _screen.currentBeat();
    lightningOffset = randomInt(8, 24);
    // The session may hold no character, so each one is checked before it is made to flinch.
    if (_screen.session().boyfriend) _screen.session().boyfriend->playAnim("scared", true);
    if (_screen.session().gf) _screen.session().gf->playAnim("scared", true);
}

void SongStage::tweenCamIn() {
    if (!FlxG::camera) return;
    flixel::tweens::TweenOptions options;
    options.ease = flixel::tweens::FlxEase::elasticInOut;
    // The step length is in milliseconds, so four steps over 1000 gives the duration in seconds:
    // steps of 125 make the zoom last half a second.
    flixel::tweens::FlxTween::tween(FlxG::camera, flixel::reflect::record({{"zoom", 1.3}}),
                                    Conductor::stepCrochet * 4 / 1000, std::move(options));
}
