#pragma once

// Declares by name the replay and its key-press analysis; once, from registerGameByName.
void registerScoringByName();
