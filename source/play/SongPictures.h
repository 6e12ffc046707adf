#pragma once

#include <memory>
#include <string>
#include <vector>

namespace flixel::graphics {
class FlxGraphic;
}

// The pictures a song may show after it started (its scripted steps' characters and props, its
// modchart's own pictures), loaded while the song screen is built and held until it goes, so no
// frame of the song loads or cuts a picture.
class SongPictures {
public:
    SongPictures() = default;
    SongPictures(const SongPictures&) = delete;
    SongPictures& operator=(const SongPictures&) = delete;
    ~SongPictures();

    // `song` is the song's title, `songKey` its folder name under data/.
    void load(const std::string& song, const std::string& songKey);
    void release();

    // The pictures load() takes for the song by title (the atlases its scripted steps swap in,
    // the explosion), for decoding them ahead.
    static std::vector<std::string> pictures(const std::string& song);
    // The pictures of the song folder's modchart (the PNG files beside it, a few and small ones).
    static std::vector<std::string> modchartPictures(const std::string& songKey);
    // The character and prop atlases the song's scripted steps use (defined beside the steps).
    static void scriptedKeys(const std::string& song, std::vector<std::string>& characters,
                             std::vector<std::string>& props);

private:
    void hold(const std::shared_ptr<flixel::graphics::FlxGraphic>& graphic);
    std::vector<std::shared_ptr<flixel::graphics::FlxGraphic>> _held;
};
