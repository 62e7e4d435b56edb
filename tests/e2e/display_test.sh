#!/usr/bin/env bash
# The game only runs where it can be seen: without a display it ends at once with its error exit; a
# terminate request ends it as its close box does; and when its display goes away under it, it ends
# within seconds with a line on standard error and a non-zero status, every time.
set -u
game=$1
rounds=${2:-12}
source "$(dirname "$0")/lib.sh"

e2e_game_has_said() {
    grep -qF "$1" "$E2E_DIR/game.err"
}

e2e_unpacked_game_folder

unset DISPLAY WAYLAND_DISPLAY
e2e_start_game "$game"
e2e_wait_until 10 e2e_gone "$E2E_GAME" || e2e_fail "the game runs without a display"
e2e_game_status
[ $E2E_STATUS -ne 0 ] || e2e_fail "the game ended with status 0 without a display"
e2e_game_has_said "cannot open its window" || e2e_fail "no line says the window cannot be opened"
e2e_check_no_sanitizer_report

e2e_start_x
e2e_start_game "$game"
e2e_wait_until 30 e2e_x_has_client || e2e_fail "the game never connected to its display"
e2e_wait_until 30 xdotool search --name '^Glyph Garden' || e2e_fail "no window"
kill -TERM "$E2E_GAME"
e2e_wait_until 10 e2e_gone "$E2E_GAME" || e2e_fail "the game does not end on a terminate request"
e2e_game_status
[ $E2E_STATUS -eq 0 ] || e2e_fail "a terminate request ended the game with status $E2E_STATUS"
e2e_check_no_sanitizer_report

# Each round takes its display away; the first has the one the terminate request left.
for round in $(seq 1 "$rounds"); do
    [ -n "$E2E_XVFB" ] || e2e_start_x
    e2e_start_game "$game"
    e2e_wait_until 30 e2e_x_has_client || e2e_fail "round $round: the game never connected to its display"
    e2e_wait_until 30 xdotool search --name '^Glyph Garden' || e2e_fail "round $round: no window"
    # From the first frames of the first screen to its steady loop.
    sleep "0.$((round * 7 % 10))"
    e2e_stop_x
    e2e_wait_until 5 e2e_gone "$E2E_GAME" || e2e_fail "round $round: the game still runs 5 s after its display went"
    e2e_game_status
    [ $E2E_STATUS -ne 0 ] || e2e_fail "round $round: the game ended with status 0 when its display went"
    e2e_game_has_said "connection to the display was lost" || e2e_fail "round $round: no line about the display"
    e2e_check_no_sanitizer_report
done
echo "display test passed ($rounds rounds)"
