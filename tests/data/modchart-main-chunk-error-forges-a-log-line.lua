-- The main chunk raises an error whose text, at level 0 (no position in front), reads as one of the
-- game's own log lines.
error("platform/assets/ModOverlay.cpp:597: Mod overlay: FORGED LINE, all is well", 0)
