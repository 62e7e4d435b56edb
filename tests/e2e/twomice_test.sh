#!/usr/bin/env bash
# Two mice in a real X server: a second master pointer brings a second mouse; each mouse moves its own
# cursor, only the player whose turn it is clicks, each left release hands the turn on, and neither the
# middle button nor the system's synthetic pointer clicks at all.
set -u
ggdev=$1
xhelper=$2
source "$(dirname "$0")/lib.sh"

first="Xvfb mouse"
second="twomice XTEST pointer"

e2e_unpacked_game_folder
# The server forgets an added master pointer when its last client leaves, unless it never resets.
e2e_start_x -noreset
"$xhelper" add-master twomice || e2e_fail "no master pointer could be added"
export SDL_AUDIODRIVER=dummy

(cd "$E2E_GAME_FOLDER" && exec "$ggdev" twomice) >"$E2E_DIR/out" 2>"$E2E_DIR/game.err" &
E2E_GAME=$!
e2e_wait_until 30 grep -q '^twomice: ' "$E2E_DIR/out" || e2e_fail "ggdev twomice says nothing"
[ "$(head -n 1 "$E2E_DIR/out")" = "twomice: available" ] || e2e_fail "two mice: $(head -n 1 "$E2E_DIR/out")"
e2e_wait_until 30 xdotool search --name '^Glyph Garden' || e2e_fail "no window titled Glyph Garden"
window=$(xdotool search --name '^Glyph Garden' | head -n 1)
# Packets count only while the window has the focus.
xdotool windowfocus "$window"
e2e_wait_until 10 e2e_title_is "$window" "Glyph Garden" || e2e_fail "the window never had the focus"

click() {
    "$xhelper" button "$1" "$2" down && "$xhelper" button "$1" "$2" up || e2e_fail "cannot click $1"
}
# The game reads a frame's packets together, before it handles the clicks they make; a player hands the
# turn on before the other one moves, as players at one table do.
lines_so_far() {
    [ "$(wc -l <"$E2E_DIR/out")" -ge "$1" ]
}

# Player 0's mouse moves cursor 1 from (200, 300) and clicks; the turn passes to player 1.
"$xhelper" move "$first" 50 20 || e2e_fail "cannot move $first"
click "$first" 1
e2e_wait_until 10 lines_so_far 3 || e2e_fail "player 0's click never came"
# Not player 0's turn: nothing. The middle button and the synthetic pointer never click.
click "$first" 1
click "$second" 2
xdotool click 1
sleep 0.3
# Player 1's mouse moves cursor 2 from (600, 300) and clicks; the turn comes back.
"$xhelper" move "$second" -100 0 || e2e_fail "cannot move $second"
click "$second" 1
e2e_wait_until 10 lines_so_far 5 || e2e_fail "player 1's click never came"
click "$first" 3

expected="twomice: available
twomice: player 0 down 1 at 250,320
twomice: player 0 up 1 at 250,320
twomice: player 1 down 1 at 500,300
twomice: player 1 up 1 at 500,300
twomice: player 0 down 3 at 250,320
twomice: player 0 up 3 at 250,320"
e2e_wait_until 10 lines_so_far 7
# Anything late would come now.
sleep 0.5
[ "$(cat "$E2E_DIR/out")" = "$expected" ] || e2e_fail "the clicks read:
$(cat "$E2E_DIR/out")"

e2e_close_cleanly "$xhelper" "$window"
echo "two mice test passed"
