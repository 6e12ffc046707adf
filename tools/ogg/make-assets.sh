#!/usr/bin/env bash
# Regenerates the sound assets made by ogg-tone: ./tools/ogg/make-assets.sh <build dir>
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tone="${1:-$root/build/release}/bin/ogg-tone"
mkdir -p "$root/assets/flixel/sounds" "$root/assets/music"
# The volume tray's beep: a short C6 blip.
"$tone" "$root/assets/flixel/sounds/beep.ogg" --seconds 0.08 --frequency 1046.5 --amplitude 0.4 --fade 8 --channels 1
# A two-second A4 for the demo.
"$tone" "$root/assets/music/demo-tone.ogg" --seconds 2 --frequency 440 --amplitude 0.3 --fade 20 --channels 1 --rate 22050
# Eight seconds of clicks at 120 beats per minute, the beat the screen demo bumps to.
"$tone" "$root/assets/music/demo-beat.ogg" --seconds 8 --frequency 880 --amplitude 0.4 --pulse-bpm 120 --channels 1 --rate 22050
# The typewriter text's built-in click: about 51 ms of a decaying 1.8 kHz tone.
"$tone" "$root/assets/flixel/sounds/type.ogg" --seconds 0.051 --frequency 1800 --amplitude 0.5 --pulse-bpm 60 --fade 2 --channels 1
