#!/usr/bin/env bash
# Copies the free fonts the engine and the game ship with from Debian's font packages into the
# assets folder, each with the package's licence: ./tools/fonts/copy-fonts.sh
#
#   assets/flixel/fonts/default.ttf  DejaVu Sans             the engine's default font
#   assets/flixel/fonts/debugger.ttf DejaVu Sans Mono        the debugger's face ("Monsterrat")
#   assets/fonts/vcr.ttf             IBM 3270 Regular        registered as "VCR OSD Mono", its
#                                                            ascent lowered to 0.75 em
#                                                            (set-ascent.py, python3)
#   assets/fonts/pixel.otf           DejaVu Sans Bold        registered as "Pixel Arial 11 Bold"
#   tests/data/fonts/terminus.otb    Terminus                a bitmap-strike face for the tests
#
# The family names are given when the fonts are registered (platform/text/Font.h), not written
# into the files, which are copied unchanged but for the menus' face's ascent. The menus' monospaced face must set lines about one
# em apart and letters about half an em wide: the screens place their texts for those metrics
# (the story menu's track list ends near the bottom edge; DejaVu Sans Mono's lines are 1.19 em).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dejavu=/usr/share/fonts/truetype/dejavu
terminus=/usr/share/fonts/opentype/terminus
ibm3270=/usr/share/fonts/truetype/3270

need() {
  if [ ! -f "$1" ]; then
    echo "Missing $1: install the font packages with ./scripts/install-deps" >&2
    exit 1
  fi
}
need "$dejavu/DejaVuSans.ttf"
need "$dejavu/DejaVuSansMono.ttf"
need "$terminus/terminus-normal.otb"
need "$ibm3270/3270-Regular.ttf"

copy() {  # source, destination, licence file of the source package
  mkdir -p "$(dirname "$2")"
  install -m 0644 "$1" "$2"
  install -m 0644 "$3" "$(dirname "$2")/LICENSE-$(basename "$(dirname "$3")").txt"
  echo "$2"
}

copy "$dejavu/DejaVuSans.ttf" "$root/assets/flixel/fonts/default.ttf" /usr/share/doc/fonts-dejavu-core/copyright
copy "$dejavu/DejaVuSansMono.ttf" "$root/assets/flixel/fonts/debugger.ttf" /usr/share/doc/fonts-dejavu-core/copyright
copy "$ibm3270/3270-Regular.ttf" "$root/assets/fonts/vcr.ttf" /usr/share/doc/fonts-3270/copyright
# A 16 px line 18 px above the window's bottom (the screens' footers) ends inside the window.
python3 "$root/tools/fonts/set-ascent.py" "$root/assets/fonts/vcr.ttf" 1500
copy "$dejavu/DejaVuSans-Bold.ttf" "$root/assets/fonts/pixel.otf" /usr/share/doc/fonts-dejavu-core/copyright
copy "$terminus/terminus-normal.otb" "$root/tests/data/fonts/terminus.otb" /usr/share/doc/fonts-terminus-otb/copyright
echo "Now refresh the manifests: ./scripts/make-manifests"
