# Shared steps of the end-to-end tests: a private X server, the game started in a game folder, waits.
# Sourced by each test script.

e2e_fail() {
    echo "FAIL: $*" >&2
    local window
    for window in $(xdotool search --name . 2>/dev/null); do
        echo "window $window: $(xdotool getwindowname "$window")" >&2
    done
    if [ -s "${E2E_DIR:-}/game.err" ]; then
        echo "--- the game's last words:" >&2
        tail -n 15 "$E2E_DIR/game.err" >&2
    fi
    exit 1
}

# The test's own folder, home and clean-up; the first server or game folder makes it.
e2e_setup() {
    [ -z "${E2E_DIR:-}" ] || return 0
    E2E_DIR=$(mktemp -d)
    export HOME=$E2E_DIR XDG_DATA_HOME=$E2E_DIR/data
    trap e2e_cleanup EXIT
}

# e2e_start_x [XVFB OPTIONS...]: starts Xvfb on a free display number and exports DISPLAY; the server
# ends with the test. Like a desktop's, it resets whenever its last client leaves (unless -noreset).
e2e_start_x() {
    e2e_setup
    rm -f "$E2E_DIR/display"
    Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp "$@" 7>"$E2E_DIR/display" 2>"$E2E_DIR/xvfb.log" &
    E2E_XVFB=$!
    local tries=0
    while [ ! -s "$E2E_DIR/display" ]; do
        tries=$((tries + 1))
        [ $tries -le 100 ] || e2e_fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
        sleep 0.1
    done
    export DISPLAY=":$(cat "$E2E_DIR/display")"
}

# The game goes before its X server, so it never outlives the display it talks to.
e2e_cleanup() {
    if [ -n "${E2E_GAME:-}" ]; then
        kill "$E2E_GAME" 2>/dev/null
        e2e_wait_until 5 e2e_gone "$E2E_GAME" || kill -KILL "$E2E_GAME" 2>/dev/null
    fi
    [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$E2E_DIR"
}

e2e_gone() {
    ! kill -0 "$1" 2>/dev/null
}

# Ends the test's X server under whatever still talks to it.
e2e_stop_x() {
    kill "$E2E_XVFB" 2>/dev/null
    wait "$E2E_XVFB" 2>/dev/null
    E2E_XVFB=
}

# A copy of the build's game folder (GG_GAME_DIR, which other trees only read) with nothing converted:
# the game's first start. The game then runs in it.
e2e_fresh_game_folder() {
    e2e_setup
    [ -d "${GG_GAME_DIR:-}/input" ] || e2e_fail "no game folder at '${GG_GAME_DIR:-}'"
    E2E_GAME_FOLDER=$E2E_DIR/game
    rm -rf "$E2E_GAME_FOLDER"
    cp -r "$GG_GAME_DIR" "$E2E_GAME_FOLDER" || e2e_fail "cannot copy the game folder"
    find "$E2E_GAME_FOLDER/data" \( -name '*.bmp' -o -name '*.part' \) -delete
    rm -f "$E2E_GAME_FOLDER/unpack_res.dat"
}

# The same copy with its conversion marked done, so the game goes straight to its window.
e2e_unpacked_game_folder() {
    e2e_fresh_game_folder
    printf DONE >"$E2E_GAME_FOLDER/unpack_res.dat"
}

# e2e_start_game PROGRAM [ARGS...]: runs it from the test's game folder, else the build's (GG_GAME_DIR).
e2e_start_game() {
    local program=$1
    shift
    local folder=${E2E_GAME_FOLDER:-${GG_GAME_DIR:-}}
    [ -d "$folder" ] || folder=$E2E_DIR
    (cd "$folder" && exec "$program" "$@") 2>"$E2E_DIR/game.err" &
    E2E_GAME=$!
}

# e2e_game_status: waits for the ended game and sets E2E_STATUS to its exit status.
e2e_game_status() {
    wait "$E2E_GAME"
    E2E_STATUS=$?
    E2E_GAME=
}

# e2e_wait_until SECONDS COMMAND...: retries the command every 0.1 s until it succeeds.
e2e_wait_until() {
    local limit=$(($1 * 10))
    shift
    local tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -le $limit ] || return 1
        sleep 0.1
    done
}

# Whether a client holds a connection to the test's X server. Until the game has connected, the test's
# own short-lived clients must wait: the server resets when its last client leaves, and a game that
# connects just then finds no server.
e2e_x_has_client() {
    awk -v path="/tmp/.X11-unix/X${DISPLAY#:}" '$6 == "03" && ($8 == path || $8 == "@" path) { found = 1 }
        END { exit !found }' /proc/net/unix
}

# The sockets the game holds open, one a line, sorted.
e2e_game_sockets() {
    find "/proc/$E2E_GAME/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | sort
}

e2e_title_is() {
    [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]
}

# Fails on any sanitizer report the game wrote.
e2e_check_no_sanitizer_report() {
    if grep -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$E2E_DIR/game.err" >&2; then
        e2e_fail "sanitizer report"
    fi
}

# e2e_shows_text WINDOW X Y W H: the window's picture has something bright drawn in that area.
e2e_shows_text() {
    import -window "$1" "$E2E_DIR/shot.png" 2>/dev/null || return 1
    local brightest
    brightest=$(convert "$E2E_DIR/shot.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray \
        -format '%[fx:maxima]' info:)
    awk -v b="$brightest" 'BEGIN { exit !(b > 0.5) }'
}

# e2e_close_cleanly XHELPER WINDOW: a window manager's close request, which must end the game with status
# 0 and no sanitizer report.
e2e_close_cleanly() {
    "$1" close "$2"
    e2e_wait_until 10 e2e_gone "$E2E_GAME" || e2e_fail "the game did not end on the close request"
    e2e_game_status
    [ $E2E_STATUS -eq 0 ] || e2e_fail "the game ended with status $E2E_STATUS"
    e2e_check_no_sanitizer_report
}
