#pragma once

// Connects what the screens below reach without naming app/ or a screen above them: the screen
// makers (song/ScreenMakers.h), the song screen's script maker, the title screen's start-up
// services, the chat presence and the game portal. The game's start-up does it once, and so does
// every game test program before its first test. The video handler's hooks are the document
// root's (Main::installVideoHooks).
void installGameHooks();

class SongSession;
// The game's song session: the run of songs the menus start and every song screen is made on. It
// lives as long as the program; installGameHooks makes it the current one.
SongSession& gameSession();

// The replay list's maker, set by installGameHooks (in a file of its own).
void installReplayListMaker();
