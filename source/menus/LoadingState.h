#pragma once

#include <memory>
#include <string>

#include "platform/app/Future.h"
#include "platform/assets/AssetLibrary.h"
#include "song/MusicBeatState.h"

class MultiCallback;
class SongSession;

// Makes sure the libraries and the song audio a song needs are loaded, showing a bouncing logo
// and a dancer meanwhile, then switches to its target. A load that fails or a library that is
// missing is logged and the screen moves on to the target.
class LoadingState : public MusicBeatState {
public:
    std::shared_ptr<flixel::FlxState> target;
    bool stopMusic = false;
    std::shared_ptr<MultiCallback> callbacks;
    std::shared_ptr<flixel::FlxSprite> logo;
    std::shared_ptr<flixel::FlxSprite> gfDance;
    bool danceLeft = false;

    // The song's libraries and audio are those of the session's song: the run of songs the target
    // plays in (for any other screen, the one the caller is in).
    LoadingState(std::shared_ptr<flixel::FlxState> target, SongSession& session, bool stopMusic);

    void destroy() override;
    void update(double elapsed) override;
    void create() override;
    void beatHit() override;

    // Sets the session's story week's asset level, stops the music when asked and returns the
    // target.
    static std::shared_ptr<flixel::FlxState> getNextState(std::shared_ptr<flixel::FlxState> target,
                                                          const SongSession& session, bool stopMusic = false);
    static void loadAndSwitchState(std::shared_ptr<flixel::FlxState> target, SongSession& session,
                                   bool stopMusic = false);
    static std::string getSongPath(const SongSession& session);
    static std::string getVocalPath(const SongSession& session);
    // The "songs" library, made available once.
    static platform::Future<std::shared_ptr<platform::AssetLibrary>> initSongsManifest();

    void checkLibrary(const std::string& library);
    void checkLoadSong(const std::string& path);
    void onLoad();

private:
    // Logs why loading cannot finish and goes on to the target.
    void giveUp(const std::string& message);
    void startLoads();

    SongSession& _session;
    bool _leaving = false;
    // Cleared in destroy, so loads that finish later leave a destroyed screen alone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
