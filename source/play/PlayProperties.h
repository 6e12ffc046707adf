#pragma once

// Declares by name the song area's classes other than the song screen itself (notes, the hit
// graph and its labels' class, the wave effect); once, from registerGameByName.
void registerPlayClassesByName();
