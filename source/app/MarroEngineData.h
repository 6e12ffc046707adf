#pragma once

// Fills the saved settings the game's slot does not hold yet and applies those that take effect
// at once. The title screen calls it right after binding the game's slot.
class MarroEngineData {
public:
    MarroEngineData() = delete;

    static void initSave();
};
