#pragma once

// Every by-name entry of the game, and the engine's before them, each declared once. The program
// makes this call at start-up, before its first screen exists; test programs make it before their
// first test. Later calls do nothing.
void registerGameByName();
