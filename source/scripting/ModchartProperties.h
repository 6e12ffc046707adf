#pragma once

// Declares the song's modchart state by name, with its actor operations (run by
// registerGameByName).
void registerModchartByName();
