#pragma once

// The song's switches a character reads when it is built. The song screen's statics of the same
// meaning (`PlayState::firemode`, `PlayState::daPixelZoom`) are these fields under those names.
struct CharacterLook {
    CharacterLook() = delete;

    // Characters with a fire atlas use it.
    static bool firemode;
    // The scale of pixel-art graphics (6).
    static double pixelZoom;
};
