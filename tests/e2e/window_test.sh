#!/usr/bin/env bash
# The game's first start, with nothing converted: the conversion's window, then the game's own, 800 by 600
# and titled, showing the studio's logo and then the main menu under the dialog that creates the first
# profile; paused while the focus is elsewhere and back when it returns; a window manager's close request
# ends it cleanly.
set -u
game=$1
xhelper=$2
source "$(dirname "$0")/lib.sh"

e2e_fresh_game_folder
e2e_start_x
e2e_start_game "$game"
e2e_wait_until 30 e2e_x_has_client || e2e_fail "the game never connected to its display"
e2e_wait_until 30 xdotool search --name '^Setup is unpacking' || e2e_fail "the first start shows no conversion window"
conversion_sockets=$(e2e_game_sockets)

# Without a window manager nothing gives a new window the focus, so the game may start paused.
e2e_wait_until 60 xdotool search --name '^Glyph Garden' || e2e_fail "no window titled Glyph Garden"
window=$(xdotool search --name '^Glyph Garden' | head -n 1)
[ -n "$(find "$E2E_GAME_FOLDER/data" -name '*.bmp' -print -quit)" ] || e2e_fail "nothing was converted first"
# Had the conversion's window let go of the display, the server could have reset before the game's.
[ -n "$(comm -12 <(echo "$conversion_sockets") <(e2e_game_sockets))" ] ||
    e2e_fail "the game window does not use the conversion window's display connection"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "800x600" ] || e2e_fail "window is $geometry, not 800x600"
# The logo stands for a few seconds (longer while the game waits paused for the focus).
e2e_wait_until 10 e2e_shows_text "$window" 260 319 280 44 || e2e_fail "the first screen does not show the studio's name"

xdotool windowfocus "$window"
e2e_wait_until 10 e2e_title_is "$window" "Glyph Garden" || e2e_fail "not titled Glyph Garden with the focus"
# No profile yet: the menu comes up under the dialog that creates one, its title bright in the bar.
e2e_wait_until 20 e2e_shows_text "$window" 330 155 140 20 || e2e_fail "the menu's new profile dialog does not show"

"$xhelper" focus-root
e2e_wait_until 10 e2e_title_is "$window" "Glyph Garden - Paused" || e2e_fail "not paused when the focus left"
e2e_wait_until 10 e2e_shows_text "$window" 250 245 300 20 || e2e_fail "the pause screen shows no text"

xdotool windowfocus "$window"
e2e_wait_until 10 e2e_title_is "$window" "Glyph Garden" || e2e_fail "not resumed when the focus returned"

e2e_close_cleanly "$xhelper" "$window"
echo "window test passed"
