#!/usr/bin/env bash
# Installs what is missing, builds the game and its content, and starts it from its game folder.
# Arguments go to the game ("install", "clear").
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

command_words="$*"
if [ "$command_words" != "install" ] && [ "$command_words" != "clear" ] &&
    [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to show the game on (DISPLAY is not set); run it from a desktop session." >&2
    exit 1
fi

gg_install_packages
# A tree of its own keeps warnings as warnings; one that test.sh made keeps its setting, so nothing is
# built again.
gg_build build Release
cd build/game
exec ../glyphgarden "$@"
