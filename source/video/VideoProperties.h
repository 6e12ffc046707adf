#pragma once

// Declares the cutscene and background-video handlers by name (run by registerGameByName).
void registerVideoByName();
