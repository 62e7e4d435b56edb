#!/bin/bash
# The whole game at rest, under an X server of its own: the CPU share of the game and of the X server,
# the frames per second and the music thread's share on the main menu, the journey map and a story level
# waiting for a move; then the time from start to the first frame, windowed, in full screen and with
# nothing converted, beside the same conversion with no progress window.
#
#   bench/game_idle.sh [BUILD_DIR]        (default: build)
#
# GG_BENCH_DISPLAY picks the display number (default: a free one), GG_BENCH_SECONDS the length of each
# measurement (default 5), GG_BENCH_ONLY=screens or starts one half. Shares are of one core, from /proc; a frame is one picture sent to the X
# server (a write of the game's main thread to its connection).
set -u

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd) || exit 2
seconds=${GG_BENCH_SECONDS:-5}
game=$build/glyphgarden
ggdev=$build/ggdev
firstFrame=$build/bench/bench_first_frame
for program in "$game" "$ggdev" "$firstFrame"; do
    [ -x "$program" ] || { echo "game_idle: $program is not built" >&2; exit 2; }
done
[ -d "$build/game/input" ] || { echo "game_idle: no game folder in $build/game" >&2; exit 2; }

work=$(mktemp -d)
export HOME=$work/home XDG_DATA_HOME=$work/home/data
mkdir -p "$XDG_DATA_HOME/Glyph Garden"
saveFile="$XDG_DATA_HOME/Glyph Garden/data5.cnf"
# Music plays as on a sound card, at the pace of its output; nothing is heard.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
xvfb=
running=

cleanup() {
    [ -n "$running" ] && kill "$running" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_x() {
    if [ -n "${GG_BENCH_DISPLAY:-}" ]; then
        Xvfb ":$GG_BENCH_DISPLAY" -screen 0 800x600x24 -br -nolisten tcp 2>"$work/xvfb.log" &
        xvfb=$!
        export DISPLAY=":$GG_BENCH_DISPLAY"
    else
        Xvfb -displayfd 7 -screen 0 800x600x24 -br -nolisten tcp 7>"$work/display" 2>"$work/xvfb.log" &
        xvfb=$!
        until [ -s "$work/display" ]; do sleep 0.05; done
        export DISPLAY=":$(cat "$work/display")"
    fi
    until xdpyinfo >/dev/null 2>&1; do
        kill -0 "$xvfb" 2>/dev/null || { echo "game_idle: Xvfb did not start" >&2; exit 1; }
        sleep 0.05
    done
}

# A copy of the build's game folder; "converted" runs the conversion once, without a display.
game_folder() {
    rm -rf "$work/game"
    cp -r "$build/game" "$work/game"
    find "$work/game/data" \( -name '*.bmp' -o -name '*.part' \) -delete
    rm -f "$work/game/unpack_res.dat"
    if [ "$1" = converted ]; then
        (cd "$work/game" && env -u DISPLAY "$game" install >/dev/null 2>&1)
    fi
}

# The game ends on a terminate as on its window's close; one that does not is ended after 5 s.
stop_running() {
    [ -n "$running" ] || return
    kill "$running" 2>/dev/null
    local tries=0
    while kill -0 "$running" 2>/dev/null && [ $tries -lt 50 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    kill -KILL "$running" 2>/dev/null
    wait "$running" 2>/dev/null
    running=
}

# CPU time in nanoseconds of every thread of a process, or of the threads whose name is given.
cpu_ns() {
    local pid=$1 name=${2:-} total=0 task run rest
    for task in /proc/"$pid"/task/*; do
        if [ -n "$name" ]; then
            [ "$task" != "/proc/$pid/task/$pid" ] || continue
            [ "$(cat "$task/comm" 2>/dev/null)" = "$name" ] || continue
        fi
        read -r run rest <"$task/schedstat" 2>/dev/null || continue
        total=$((total + run))
    done
    echo "$total"
}

# Writes of the main thread: one for each picture sent to the X server.
frame_writes() {
    awk '$1 == "syscw:" { print $2 }' "/proc/$1/task/$1/io" 2>/dev/null || echo 0
}

# The music thread is the one named for it, or an unnamed one (named like the process).
music_ns() {
    local pid=$1
    local named
    named=$(cpu_ns "$pid" ggmusic)
    [ "$named" -gt 0 ] && { echo "$named"; return; }
    cpu_ns "$pid" "$(cat "/proc/$pid/comm")"
}

share() {
    awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.2f", ns / (s * 1e9) * 100 }'
}

measure() {
    local label=$1 pid=$2
    local game0 x0 music0 writes0 game1 x1 music1 writes1
    game0=$(cpu_ns "$pid")
    x0=$(cpu_ns "$xvfb")
    music0=$(music_ns "$pid")
    writes0=$(frame_writes "$pid")
    sleep "$seconds"
    game1=$(cpu_ns "$pid")
    x1=$(cpu_ns "$xvfb")
    music1=$(music_ns "$pid")
    writes1=$(frame_writes "$pid")
    printf '%-12s %9s %9s %9s %9s %9s\n' "$label" "$(share $((game1 - game0)))" "$(share $((x1 - x0)))" \
        "$(share $((game1 - game0 + x1 - x0)))" \
        "$(awk -v n=$((writes1 - writes0)) -v s="$seconds" 'BEGIN { printf "%.0f", n / s }')" \
        "$(share $((music1 - music0)))"
}

# Waits until the file has a line that is exactly the word.
wait_for_line() {
    local file=$1 word=$2 tries=0
    until grep -qx "$word" "$file" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -le 600 ] || return 1
        sleep 0.1
    done
}

# Settings with one profile, windowed (0) or full screen (1): the map's own save, its first byte set.
settings_with_full_screen() {
    printf "\\x0$1" | dd of="$saveFile" bs=1 count=1 conv=notrunc status=none
}

make_profile() {
    (cd "$work/game" && exec stdbuf -oL "$ggdev" map 1 1 1 >"$work/map.out" 2>/dev/null) &
    running=$!
    local tries=0
    until grep -q '^save folder: ' "$work/map.out" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -le 600 ] || { echo "game_idle: the map did not start" >&2; exit 1; }
        sleep 0.1
    done
    sleep 1
    stop_running
    cp "$(sed -n 's/^save folder: //p' "$work/map.out")/data5.cnf" "$saveFile"
    settings_with_full_screen 0
}

start_time() {
    local label=$1
    shift
    local answer
    answer=$(cd "$work/game" && "$firstFrame" "Glyph Garden" 120 "$@" 2>/dev/null)
    running=${answer% *}
    printf '%-40s %s ms\n' "$label" "${answer#* }"
    stop_running
}

# Seconds from the start until the conversion's marker is written.
conversion_with_window() {
    local begin end
    begin=$(date +%s.%N)
    (cd "$work/game" && exec "$game" 2>/dev/null) &
    running=$!
    until [ -e "$work/game/unpack_res.dat" ]; do sleep 0.01; done
    end=$(date +%s.%N)
    stop_running
    awk -v a="$begin" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

conversion_without_window() {
    local begin end
    begin=$(date +%s.%N)
    (cd "$work/game" && env -u DISPLAY "$game" install >/dev/null 2>&1)
    end=$(date +%s.%N)
    awk -v a="$begin" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

screens() {
    printf '%-12s %9s %9s %9s %9s %9s\n' screen "game %" "X %" "together" frames/s "music %"
    (cd "$work/game" && exec "$game" 2>/dev/null) &
    running=$!
    sleep 9
    measure menu "$running"
    stop_running

    (cd "$work/game" && exec stdbuf -oL "$ggdev" map 1 1 1 >"$work/map.out" 2>/dev/null) &
    running=$!
    sleep 6
    measure map "$running"
    stop_running

    (cd "$work/game" && exec stdbuf -oL "$ggdev" story 1 1 1 >"$work/story.out" 2>/dev/null) &
    running=$!
    wait_for_line "$work/story.out" board || echo "game_idle: the story level did not wait for a move" >&2
    sleep 1
    measure "story 1 1 1" "$running"
    stop_running
    echo
}

starts() {
    start_time "start to first frame, windowed:" "$game"
    settings_with_full_screen 1
    start_time "start to first frame, full screen:" "$game"
    settings_with_full_screen 0
    game_folder unconverted
    start_time "start to first frame, nothing converted:" "$game"
    local with without
    game_folder unconverted
    with=$(conversion_with_window)
    game_folder unconverted
    without=$(conversion_without_window)
    printf '%-40s %s s, without a window %s s (%s x)\n' "conversion with its progress window:" "$with" \
        "$without" "$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.2f", a / b }')"
}

start_x
game_folder converted
make_profile
[ "${GG_BENCH_ONLY:-}" = starts ] || screens
[ "${GG_BENCH_ONLY:-}" = screens ] || starts
