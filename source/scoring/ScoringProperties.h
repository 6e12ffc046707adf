#pragma once

// Declares by name the replay and its key-press analysis; the song screen's declarations run it,
// since its `rep` and `replayAna` hold them.
void registerScoringByName();
