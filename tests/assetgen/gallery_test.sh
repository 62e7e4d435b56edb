#!/usr/bin/env bash
# The content gallery as a person runs it.
#   gallery_test.sh default ASSETGEN ROOT   from ROOT with no game folder named: draws the build's set
#   gallery_test.sh empty ASSETGEN          on an empty game folder: a clear line, a failure, no sheets
set -u
mode=$1
assetgen=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "gallery: $*" >&2
    exit 1
}

case "$mode" in
default)
    (cd "$3" && "$assetgen" --gallery "$work/sheets") || fail "drawing the build's game folder failed"
    [ -s "$work/sheets/data_fonts.png" ] || fail "no sheet of the game's fonts"
    ;;
empty)
    mkdir "$work/game"
    if "$assetgen" --out "$work/game" --gallery "$work/sheets" 2>"$work/said"; then
        fail "an empty game folder counted as drawn"
    fi
    grep -q "nothing to draw" "$work/said" || fail "no clear line, only: $(cat "$work/said")"
    [ ! -e "$work/sheets" ] || fail "sheets were made of nothing"
    ;;
*)
    fail "no mode $mode"
    ;;
esac
