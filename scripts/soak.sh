#!/usr/bin/env bash
# scripts/soak.sh MINUTES [SEED]: plays the sanitizer build at random for MINUTES in an X server of its
# own, with a fresh save folder, killing and restarting the game at random moments (tests/soak/); one life
# in four starts through ggdev on a screen random play seldom reaches, saving in a folder of its own. The
# seed is printed, so a failing run can be played again. From 60 minutes on, ten thousand computer duels
# follow. GG_SOAK_TREE picks another built tree; GG_SOAK_DISPLAY a display number (e.g. :65) instead of
# the first free one. A failing run keeps its folder (logs, save folder) and names it.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] && [ "$1" -gt 0 ] 2>/dev/null || { echo "usage: scripts/soak.sh MINUTES [SEED]" >&2; exit 2; }
minutes=$1
seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
tree=${GG_SOAK_TREE:-build-asan}
game=$PWD/$tree/glyphgarden
for program in "$game" "$tree/ggdev" "$tree/tests/soak/soakdriver" "$tree/tests/soak/soakcheck"; do
    [ -x "$program" ] || { echo "soak: no $program; build $tree first (./test.sh builds it)" >&2; exit 1; }
done
[ -d build/game/data ] || { echo "soak: no game folder at build/game; build the Release tree first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/gg-soak.XXXXXX")
xvfb=
finish() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    return 0
}
trap finish EXIT

cp -r build/game "$work/game"
mkdir -p "$work/data" "$work/logs" "$work/ggdev"
export HOME=$work
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
# Sound is mixed as on a real card, and thrown away.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
# The pictures converted once, before play, as a player's first start leaves them.
if [ "$(cat "$work/game/unpack_res.dat" 2>/dev/null)" != DONE ]; then
    (cd "$work/game" && "$game" install) >"$work/logs/install.log" 2>&1 ||
        { tail -n 30 "$work/logs/install.log" >&2; echo "soak: the pictures could not be converted" >&2; exit 1; }
fi

if [ -n "${GG_SOAK_DISPLAY:-}" ]; then
    Xvfb "$GG_SOAK_DISPLAY" -screen 0 800x600x24 -nolisten tcp -noreset 2>"$work/logs/xvfb.log" &
    xvfb=$!
    display=$GG_SOAK_DISPLAY
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
else
    Xvfb -displayfd 7 -screen 0 800x600x24 -nolisten tcp -noreset 7>"$work/display" 2>"$work/logs/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=":$(cat "$work/display")"
fi
kill -0 "$xvfb" 2>/dev/null || { cat "$work/logs/xvfb.log" >&2; echo "soak: Xvfb did not start" >&2; exit 1; }

status=0
DISPLAY=$display "$tree/tests/soak/soakdriver" --game "$game" --game-folder "$work/game" --data-home "$work/data" \
    --check "$PWD/$tree/tests/soak/soakcheck" --logs "$work/logs" --ggdev "$PWD/$tree/ggdev" \
    --ggdev-home "$work/ggdev" --seconds $((minutes * 60)) --seed "$seed" |
    tee "$work/logs/soak.log" || status=1
if [ "$minutes" -ge 60 ]; then
    # From the game folder, so every frame draws the duel's own pictures.
    (cd build/game && ../bench/bench_duel --soak 10000) | tee "$work/logs/duels.log" || status=1
fi
if [ $status -ne 0 ]; then
    echo "soak: failed with seed $seed; its logs and save folder are kept in $work" >&2
    exit 1
fi
rm -rf "$work"
