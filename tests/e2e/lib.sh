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

# Starts Xvfb on a free display number and exports DISPLAY; the server ends with the test.
e2e_start_x() {
    E2E_DIR=$(mktemp -d)
    export HOME=$E2E_DIR XDG_DATA_HOME=$E2E_DIR/data
    Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$E2E_DIR/display" 2>"$E2E_DIR/xvfb.log" &
    E2E_XVFB=$!
    trap e2e_cleanup EXIT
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

# e2e_start_game PROGRAM [ARGS...]: runs it from the game folder (GG_GAME_DIR) when there is one.
e2e_start_game() {
    local program=$1
    shift
    local folder=${GG_GAME_DIR:-}
    [ -d "$folder" ] || folder=$E2E_DIR
    (cd "$folder" && exec "$program" "$@") 2>"$E2E_DIR/game.err" &
    E2E_GAME=$!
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
