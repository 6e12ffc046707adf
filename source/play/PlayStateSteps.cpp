// The edition's scripted sequences: at fixed steps of its three story songs the characters are
// swapped for other sprites, play poses, props come and go, the health drops and the switches
// that the per-frame effects read are set. One table holds the three songs and the bonus song.

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "characters/CharacterLook.h"
#include "characters/HealthIcon.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "play/PlayState.h"
#include "play/ScriptedPictures.h"
#include "play/SongPictures.h"

using flixel::FlxSprite;

namespace {

// The roles an action can address. Only Player, Opponent and Girlfriend can be rebuilt by Swap or
// Build, and only the three mic roles are made by Prop; FightGirlfriend and Fire must already
// exist for an action to affect them.
enum class Who { Player, Opponent, Girlfriend, FightGirlfriend, MicBf, Mic, Mimi, Fire };
// Swap takes the old sprite off the screen, makes the new character and adds it in one go. Build
// only makes the character, so a row that uses it needs its own Remove before and Add after.
enum class Op {
    Swap,
    Build,
    Add,
    Remove,
    Play,
    Health,
    Switch,
    Prop,
    Alpha,
    MoveX,
    MoveY,
    Zoom,
    Ohno,
    Show,
    Icon
};
enum class Flag { Boom, MicFight, MicOne, FireMode };

// One flat record serves all operations, and op decides which fields count: a is an x offset for
// Swap, an amount for Health, an opacity for Alpha and a zoom for Zoom. The helpers below fill it
// by position, so reordering the fields would silently change what they set.
struct Action {
    Op op;
    Who who = Who::Player;
    const char* key = nullptr;     // character key, animation, or prop atlas
    const char* prefix = nullptr;  // prop frame prefix
    double a = 0, b = 0;           // offset / position / value
    bool flag = false;             // forced play, switch on
    Flag which = Flag::Boom;
};

// Offsets from the base point of a swapped character when the sequence gives none.
constexpr double kDefault = 1e9;

// Give both offsets or neither. rebuild looks at dx alone to decide whether offsets were given, so
// a dx without a dy would move the character down by the huge marker value.
Action swap(Who w, const char* key, double dx = kDefault, double dy = kDefault) {
    return {Op::Swap, w, key, nullptr, dx, dy};
}
// Has no default offsets, unlike swap, and the result stays off the screen until an add for the
// same role.
Action build(Who w, const char* key, double dx, double dy) {
    return {Op::Build, w, key, nullptr, dx, dy};
}
Action add(Who w) {
    return {Op::Add, w};
}
Action remove(Who w) {
    return {Op::Remove, w};
}
Action play(Who w, const char* anim, bool forced = false) {
    return {Op::Play, w, anim, nullptr, 0, 0, forced};
}
// The amount is subtracted, so a positive number drains: health(0.4) lowers health by 0.4.
Action health(double minus) {
    return {Op::Health, Who::Player, nullptr, nullptr, minus};
}
Action set(Flag f, bool on) {
    return {Op::Switch, Who::Player, nullptr, nullptr, 0, 0, on, f};
}
// Here x and y are the sprite's absolute position, not an offset from a base point. The prop is
// created but not shown until add.
Action prop(Who w, const char* atlas, const char* prefix, double x, double y) {
    return {Op::Prop, w, atlas, prefix, x, y};
}
Action alpha(Who w, double v) {
    return {Op::Alpha, w, nullptr, nullptr, v};
}
Action moveX(Who w, double dx) {
    return {Op::MoveX, w, nullptr, nullptr, dx};
}
Action moveY(Who w, double dy) {
    return {Op::MoveY, w, nullptr, nullptr, dy};
}
Action zoom(double z) {
    return {Op::Zoom, Who::Player, nullptr, nullptr, z};
}
Action ohno() {
    return {Op::Ohno};
}
Action show(Who w) {
    return {Op::Show, w};
}
// The opponent's health icon plays this animation.
Action icon(const char* anim) {
    return {Op::Icon, Who::Opponent, anim};
}

// One row of the script: when the song reaches any of the steps, all the actions run in list
// order.
struct Entry {
    int song;  // index into the edition's story; kBonus for the bonus song
    std::vector<int> steps;
    std::vector<Action> actions;
};

constexpr Who P = Who::Player, D = Who::Opponent, G = Who::Girlfriend, F = Who::FightGirlfriend;
constexpr int kBonus = 3;

// The bonus song's opponent swaps move the new opponent by (-600, +600); its dark player stands
// at (770, 1050).
Action bonusSwap(const char* key, double dx = -600, double dy = 600) {
    return swap(D, key, dx, dy);
}
Action darkPlayer() {
    return build(P, "bfdark", 0, 600);
}
// Both characters leave before either comes back, so the player takes the first emptied slot.
std::vector<Action> attackForm() {
    // Each remove has to come before the build of its role, because a role resolves to whatever
    // sprite the session holds at that moment. After the build, the old sprite could no longer be
    // found through the role and would stay on screen. Callers append the two adds themselves.
    return {remove(P), darkPlayer(), remove(D), build(D, "vessaattack", -600, 600)};
}
// Takes the first list by value, so the appended actions go into a copy that is then returned.
std::vector<Action> joined(std::vector<Action> a, std::initializer_list<Action> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keep a step in at most one row per song, counting the steps added by the loops at the end:
// scriptedStep stops at the first row that matches, so a second row for the same step would never
// run. The order of actions within a row matters too, since a play placed before a swap of the
// same role would act on the outgoing sprite.
std::vector<Entry> makeTable() {
    std::vector<Entry> t = {
        // The first song: the recording, the piano, and the fight over the girlfriend.
        {0, {66}, {play(D, "go")}},
        {0, {127}, {swap(D, "brillcop-record", -1400, 670)}},
        {0, {290}, {swap(G, "gfspeaker2", -300, 500)}},
        {0, {296, 448}, {swap(P, "bfgettingabuse"), play(P, "wha")}},
        {0, {360}, {swap(P, "bfconfused")}},
        {0, {384}, {swap(D, "brill-piano", -700, 670)}},
        {0, {496, 592}, {swap(P, "bfmad")}},
        {0,
         {575},
         {remove(G), alpha(D, 0), alpha(F, 1), moveX(D, 700), moveX(F, -490), moveY(F, 480),
          play(F, "brillpress"), swap(P, "bfgettingabuse"), play(P, "bflook")}},
        {0, {576, 609}, {play(F, "idlej")}},
        {0, {591, 615, 625, 629, 634, 638}, {play(F, "gfpress")}},
        {0, {593, 617}, {play(F, "idlegf")}},
        {0, {607, 623, 628, 632, 636}, {play(F, "brillpress")}},
        {0, {624}, {swap(P, "bfgettingabuse"), play(P, "bfgf")}},
        {0, {656}, {play(F, "fight", true)}},
        {0, {672}, {remove(D), set(Flag::Boom, true), alpha(P, 0)}},
        {0, {675}, {set(Flag::Boom, false)}},

        // The second song: thrown mics, the attack and the rematch.
        {1,
         {150},
         {set(Flag::MicOne, true), play(D, "thrown"), swap(P, "bfmichit", -490, 400), play(P, "idle"),
          health(0.4), play(G, "fearstop")}},
        {1,
         {155},
         {set(Flag::MicOne, false), swap(D, "brillstop"), play(D, "thrownstop"), swap(G, "gf-tableuh"),
          play(G, "danceRight")}},
        {1,
         {176},
         {swap(G, "gfshook"), play(G, "fear"), swap(P, "bforaed"), play(P, "idle"),
          prop(Who::MicBf, "crill/micthrowparty", "Ora mic", -450, 200), swap(D, "brillprethrow"),
          play(D, "brillspaam"), add(Who::MicBf)}},
        {1,
         {192},
         {swap(G, "gf-tableuh"), play(G, "danceRight"), set(Flag::MicOne, false), swap(P, "bfguard"),
          swap(D, "brill-piano", -700, 670)}},
        {1, {201}, {remove(Who::MicBf)}},
        {1, {270}, {swap(P, "bfwhat"), play(P, "idle")}},
        {1,
         {302},
         {swap(G, "gfshook"), play(G, "fear"), set(Flag::MicOne, true), remove(P), remove(D),
          build(D, "brillmic", -600, 800), build(P, "bfmichit", -490, 400), add(P), add(D), play(D, "thrown"),
          play(P, "idle"), health(1.0)}},
        {1, {310, 455}, {set(Flag::MicOne, false)}},
        {1, {315}, {swap(G, "gf-tableuh"), play(G, "danceRight"), swap(P, "bfmad")}},
        {1, {384, 416}, {swap(D, "brillprethrow", -800, 780), play(D, "brillpreattack")}},
        {1, {387}, {zoom(0.91), swap(P, "bfgot", 50, 600), play(P, "got")}},
        {1, {388, 419, 451}, {swap(D, "brillmic"), play(D, "thrown")}},
        {1, {400}, {swap(P, "bfpreatk"), play(P, "idle")}},
        {1, {403, 437}, {swap(P, "bfattack", 0, 600), play(P, "atk")}},
        {1, {404, 436}, {swap(D, "brillgetmic", -800, 770), play(D, "brillget")}},
        {1, {420}, {swap(P, "bfgot2", -200, 600), play(P, "got")}},
        {1, {421, 434}, {play(P, "idle")}},
        {1, {431}, {swap(P, "bfpreatk", 170, 600), play(P, "idle")}},
        {1, {448}, {swap(D, "brillprethrow", -800, 760), play(D, "brillbigattack")}},
        {1, {450}, {play(D, "idle")}},
        {1,
         {452},
         {swap(G, "gfshook"), play(G, "fear"), set(Flag::MicOne, true), swap(P, "bfmichit", -490, 400),
          health(0.8)}},
        {1,
         {463},
         {swap(G, "gf-tableuh"), play(G, "danceRight"), zoom(0.9), swap(D, "brilltaunt"), play(D, "noob")}},
        {1, {480}, {swap(P, "bfmad")}},
        {1, {490}, {play(D, "idle"), swap(P, "bfno")}},
        {1,
         {640},
         {set(Flag::MicFight, true), swap(P, "bfrevage"), swap(D, "brillhurt"),
          prop(Who::Mic, "crill/MicOraBF", "BF mic r", -1400, 400), add(Who::Mic)}},
        {1, {650}, {prop(Who::Mimi, "crill/micattack", "ora mic but BF", -1400, 400), add(Who::Mimi)}},
        {1, {672}, {swap(D, "brillded", -600, 1000), play(D, "idle")}},
        {1,
         {676},
         {swap(P, "bfno"), play(P, "idle"), set(Flag::MicFight, false), remove(Who::Mic),
          set(Flag::MicOne, false), remove(Who::Mimi)}},
        {1, {704}, {swap(P, "bf"), swap(G, "gf-table"), play(G, "danceRight")}},

        // The third song: the opponent changes form.
        {2, {63, 319}, {swap(D, "brill3-2"), play(D, "idle")}},
        {2, {102, 519}, {swap(D, "brill3-1"), play(D, "idle")}},
        {2, {465, 491}, {swap(D, "brill3-3"), play(D, "idle")}},
        {2, {559, 656, 832}, {swap(D, "brill3-3")}},
        {2, {757, 1017}, {swap(D, "brill3-2")}},
        {2, {955}, {swap(D, "brill3-1")}},
        {2, {1102}, {swap(D, "brillgiveup", -1800, 700), play(D, "idle")}},
    };
    // The bonus song: the dark turn, the attacks and the breaking apart.
    const std::vector<Entry> bonus = {
        {kBonus, {638}, {ohno()}},
        {kBonus,
         {704},
         {show(D), show(P), show(Who::Fire), set(Flag::FireMode, true), icon("mirelsoul"), remove(P),
          darkPlayer(), add(P), bonusSwap("mirelsoul"), play(D, "idle")}},
        {kBonus,
         {1088, 1123, 1171, 1187, 1277, 1345, 1388, 1422, 1450},
         {bonusSwap("vessasoul"), play(D, "idle")}},
        {kBonus, {1115}, joined(attackForm(), {play(D, "shoot"), health(0.5), add(P), add(D)})},
        {kBonus, {1159, 1175}, joined(attackForm(), {add(P), add(D), play(D, "Slash"), health(0.5)})},
        {kBonus, {1252}, joined(attackForm(), {add(P), add(D), play(D, "shoot"), health(0.5)})},
        {kBonus, {1261, 1332}, {play(D, "Slash"), health(0.5)}},
        {kBonus, {1269, 1361, 1376}, {play(D, "shoot"), health(0.5)}},
        {kBonus, {1316, 1413, 1441, 1463}, {bonusSwap("vessaattack"), play(D, "shoot"), health(0.5)}},
        {kBonus, {1351}, {bonusSwap("vessaattack"), play(D, "Slash"), health(0.5)}},
        {kBonus, {1472}, {bonusSwap("mirelsoul"), play(D, "idle")}},
        {kBonus, {1568, 1632}, {bonusSwap("robotbroken-1"), play(D, "idle")}},
        {kBonus, {1625}, {bonusSwap("mireldying"), play(D, "break")}},
        {kBonus, {1664}, {bonusSwap("robotbroken-2"), play(D, "idle")}},
        {kBonus, {1808}, {bonusSwap("robotbroken-3"), play(D, "idle")}},
        {kBonus,
         {1904},
         {bonusSwap("mireldying", -600, 300), play(D, "soulgone"), set(Flag::FireMode, false)}},
    };
    // Rows are matched by their song number, so appending them in blocks does not affect lookup.
    // Of the two loops that follow, the first gives even steps to brillpress and odd ones to
    // gfpress, and the second takes 15 steps of 0.08, or 1.2 health in total.
    t.insert(t.end(), bonus.begin(), bonus.end());
    // The first song's steps 640 to 655: the two press in turn.
    for (int step = 640; step <= 655; ++step)
        t.push_back({0, {step}, {play(F, step % 2 == 0 ? "brillpress" : "gfpress")}});
    // The second song's steps 177 to 191: a steady drain.
    for (int step = 177; step <= 191; ++step) t.push_back({1, {step}, {health(0.08)}});
    return t;
}

// Built on the first call and kept for the rest of the program, so the references handed out stay
// valid and the per-step lookup does not rebuild the lists.
const std::vector<Entry>& table() {
    static const std::vector<Entry> t = makeTable();
    return t;
}

void move(FlxSprite& s, double dx, double dy) {
    s.set_x(s.x + dx);
    s.set_y(s.y + dy);
}

// The characters and props by role, as sprites.
std::shared_ptr<FlxSprite> spriteOf(PlayState& st, Who w) {
    // The pointer is read afresh on each call, which lets one role name the old sprite before a
    // rebuild and the new one after it. A role that has nothing yet, such as a mic before its Prop
    // action, can give null, so callers test the result.
    switch (w) {
        case Who::Player:
            return st.session().boyfriendSprite;
        case Who::Opponent:
            return st.session().dadSprite;
        case Who::Girlfriend:
            return st.session().gfSprite;
        case Who::FightGirlfriend:
            return st.session().fightgf;
        case Who::MicBf:
            return st.micbf;
        case Who::Mic:
            return st.mic;
        case Who::Mimi:
            return st.mimi;
        case Who::Fire:
            return st.stage().fireshit;
    }
    return nullptr;
}

// A new character of the role at its base point, moved by the offset (the role's default when
// none is given); the statics the notes read follow it.
void rebuild(SongSession& session, const Action& a) {
    // Only the x offset is compared with the marker; the y offset is taken to follow the same
    // choice.
    const bool given = a.a != kDefault;
    switch (a.who) {
        // With default offsets the player goes from (770, 450) to (970, 1050). swap(P, "bfmichit",
        // -490, 400) puts it at (280, 850) instead.
        case Who::Player: {
            auto made = std::make_shared<Boyfriend>(770, 450, std::string(a.key));
            move(*made, given ? a.a : 200, given ? a.b : 600);
            session.castPlayer(std::move(made));
            break;
        }
        // The defaults lead from (100, 100) to (-500, 900); the bonus song's usual (-600, 600)
        // ends at (-500, 700).
        case Who::Opponent: {
            auto made = std::make_shared<Character>(100, 100, std::string(a.key), false);
            move(*made, given ? a.a : -600, given ? a.b : 800);
            session.castOpponent(std::move(made));
            break;
        }
        // The defaults lead from (400, 130) to (-100, 873).
        case Who::Girlfriend: {
            auto made = std::make_shared<Character>(400, 130, std::string(a.key), false);
            move(*made, given ? a.a : -500, given ? a.b : 743);
            session.castGirlfriend(std::move(made));
            break;
        }
        // Other roles have no character to build. A Swap on one of them would only take the same
        // sprite off and add it again.
        default:
            break;
    }
}

// A prop sprite from its atlas, held by the screen field of its role.
void makeProp(PlayState& st, const Action& a) {
    auto p = std::make_shared<FlxSprite>(a.a, a.b);
    const std::string key(a.key);
    // The key is a path below images without its extension, so "crill/micattack" needs both
    // images/crill/micattack.png and images/crill/micattack.xml.
    const std::string image = Paths::getPath("images/" + key + ".png", platform::AssetType::IMAGE);
    const std::string xml = Paths::getPath("images/" + key + ".xml", platform::AssetType::TEXT);
    // Without its atlas the prop keeps the placeholder graphic.
    if (platform::Assets::exists(image) && platform::Assets::exists(xml)) {
        // If the atlas cannot be turned into frames, the result is null and the sprite is left as
        // it was.
        if (auto frames = flixel::graphics::frames::FlxAtlasFrames::fromSparrow(image, xml))
            p->set_frames(frames);
    } else {
        TRACE("Prop atlas missing, drawn as the placeholder: " + key);
    }
    // This has to follow set_frames, because the prefix is looked up among the frames the sprite
    // holds at that time. The animation runs once at 24 frames a second and does not loop.
    p->animation->addByPrefix("idle", a.prefix, 24, false);
    p->set_antialiasing(true);
    // Playback is started here and not by the later Add, so a row should add the prop in the same
    // step for its opening frames to be seen. The sprite then goes to the field of its role, with
    // any role other than MicBf and Mic landing in mimi, and replaces the prop held there before.
    p->animation->play("idle", true);
    (a.who == Who::MicBf ? st.micbf : a.who == Who::Mic ? st.mic : st.mimi) = p;
}

// Carries out a single action at once. Sprite operations on a role that holds nothing are skipped
// without an error, so a row still runs its remaining actions.
void run(PlayState& st, const Action& a) {
    const auto sprite = [&st](Who w) { return spriteOf(st, w); };
    switch (a.op) {
        case Op::Swap:
            // The old sprite must go before rebuild replaces the session's pointer to it. The
            // lookup is then repeated, because the role now stands for a different object.
            if (auto s = sprite(a.who)) st.remove(s);
            rebuild(st.session(), a);
            if (auto s = sprite(a.who)) st.add(s);
            break;
        case Op::Build:
            // Touches the session only: the screen neither loses the old sprite nor gains the new
            // one.
            rebuild(st.session(), a);
            break;
        case Op::Add:
            if (auto s = sprite(a.who)) st.add(s);
            break;
        case Op::Remove:
            if (auto s = sprite(a.who)) st.remove(s);
            break;
        case Op::Play:
            if (auto s = sprite(a.who)) {
                // Characters are played through their own playAnim; any other sprite, such as a
                // prop, goes straight to its animation controller.
                if (auto* c = dynamic_cast<Character*>(s.get()))
                    c->playAnim(a.key, a.flag);
                else if (s->animation)
                    s->animation->play(a.key, a.flag);
            }
            break;
        case Op::Health:
            st.health -= a.a;
            break;
        // The conditional picks the variable to assign. Three of the switches belong to this play
        // state, while firemode is shared static state that outlives it, so a row that turns it on
        // needs a later row to turn it off, as steps 704 and 1904 of the bonus song do.
        case Op::Switch:
            (a.which == Flag::Boom       ? st.boom
             : a.which == Flag::MicFight ? st.micfight
             : a.which == Flag::MicOne   ? st.miconet
                                         : CharacterLook::firemode) = a.flag;
            break;
        case Op::Ohno:
            st.ohno();
            break;
        case Op::Show:
            // Changes visibility alone; a sprite that is not on the screen still needs Add, and
            // one at zero alpha still needs Alpha.
            if (auto s = sprite(a.who)) s->set_visible(true);
            break;
        case Op::Icon:
            if (st.hud().iconP2 && st.hud().iconP2->animation) st.hud().iconP2->animation->play(a.key);
            break;
        case Op::Prop:
            makeProp(st, a);
            break;
        case Op::Alpha:
            // A sprite faded to 0 stays in its place on the screen, so a later Alpha can bring it
            // back without an Add.
            if (auto s = sprite(a.who)) s->set_alpha(a.a);
            break;
        case Op::MoveX:
            if (auto s = sprite(a.who)) s->set_x(s->x + a.a);
            break;
        case Op::MoveY:
            if (auto s = sprite(a.who)) s->set_y(s->y + a.a);
            break;
        case Op::Zoom:
            // Sets the default zoom value and does not touch the camera itself.
            st.defaultCamZoom = a.a;
            break;
    }
}

}  // namespace

namespace {
// The song's row in the table: the edition's story songs in order, the bonus song; -1 for others.
int scriptedSongOf(const std::string& title) {
    // The returned number must agree with the song field of the table rows. The bonus number is 3,
    // so the story list has to stay at three songs: a fourth would get index 3 as well and run the
    // bonus rows.
    if (title == content::kBonusSong) return kBonus;
    for (size_t i = 0; i < content::kEditionStory.size(); ++i)
        if (title == content::kEditionStory[i]) return static_cast<int>(i);
    return -1;
}
}  // namespace

// Reads the answer from the table, so it follows any row that turns Boom on; at present that is
// the first song's step 672. A title with no script gets -1, which matches no row, and the result
// is false.
bool scripted::explodes(const std::string& title) {
    const int song = scriptedSongOf(title);
    for (const Entry& e : table())
        if (e.song == song)
            for (const Action& a : e.actions)
                if (a.op == Op::Switch && a.which == Flag::Boom && a.flag) return true;
    return false;
}

void SongPictures::scriptedKeys(const std::string& title, std::vector<std::string>& characters,
                                std::vector<std::string>& props) {
    // Collects the atlas and character keys from the same table that drives the steps, so a new
    // row is picked up without a second list to maintain. An unscripted title leaves both lists
    // untouched.
    const int song = scriptedSongOf(title);
    if (song < 0) return;
    // Skips keys already in the list, including those the caller put there. "bfgettingabuse"
    // occurs in three rows of the first song but is listed once.
    auto once = [](std::vector<std::string>& list, const char* key) {
        if (key && std::find(list.begin(), list.end(), key) == list.end()) list.emplace_back(key);
    };
    for (const Entry& e : table()) {
        if (e.song != song) continue;
        for (const Action& a : e.actions) {
            if (a.op == Op::Swap || a.op == Op::Build) once(characters, a.key);
            if (a.op == Op::Prop) once(props, a.key);
        }
    }
}

// Meant to be called once for each step. The match is exact, so a step that is passed over loses
// its actions, and calling twice with the same step repeats them, health loss included.
void PlayState::scriptedStep(int32_t step) {
    const int song = scriptedSongOf(curSong);
    if (song < 0) return;
    for (const Entry& e : table()) {
        if (e.song != song) continue;
        for (int s : e.steps)
            if (s == step) {
                // The actions run in order within this call, and the return then ends the search
                // at the first matching row.
                for (const Action& a : e.actions) run(*this, a);
                return;
            }
    }
}
