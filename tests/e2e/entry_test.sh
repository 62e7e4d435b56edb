#!/usr/bin/env bash
# The command words of the real program in a game folder of its own: "install" converts the source
# pictures even where the marker says they are done, "clear" removes them and fails when it cannot, and
# anything else that only looks like them (another case, a further word, a trailing blank) starts the game
# without touching data/. The game has no display here, so such a start ends in an error or is stopped.
set -u
game=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/data
log=$root/run.err
mkdir -p "$HOME" "$root/game"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
cd "$root/game" || exit 1

fail() {
    echo "FAIL: $*" >&2
    [ -s "$log" ] && tail -n 15 "$log" >&2
    exit 1
}

# run WORDS...: the program with these command-line words; its status in $status.
run() {
    timeout -k 2 10 "$game" "$@" </dev/null >/dev/null 2>"$log"
    status=$?
    if grep -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log" >&2; then
        fail "sanitizer report after '$*'"
    fi
}

# Every path and file content of the game folder.
snapshot() {
    find . | sort
    find . -type f -print0 | sort -z | xargs -0 md5sum
}

converted_count() {
    find data -name '*.bmp' | wc -l
}

[ -d "$GG_GAME_DIR/input" ] || fail "no source pictures in $GG_GAME_DIR/input"
cp -r "$GG_GAME_DIR/input" "$GG_GAME_DIR/data" .
# The shipped data tree with nothing converted.
find data -name '*.bmp*' -delete
# The marker alone: a start that is not "install" converts nothing.
printf DONE >unpack_res.dat

# near_miss WORDS...: a start with words that are not a command word leaves the game folder as it was.
near_miss() {
    local before
    before=$(snapshot)
    run "$@"
    [ $status -ne 0 ] || fail "'$*' ended with status 0 without a display"
    [ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot) >&2; fail "'$*' changed the game folder"; }
}
near_miss Install
near_miss install x
near_miss "clear "

# The marker is still there: only the word install converts anything now.
run install
sources=$(find input -type f | wc -l)
[ "$(converted_count)" -eq "$sources" ] || fail "install converted $(converted_count) of $sources pictures"
while read -r source; do
    picture=data/${source#input/}
    [ -s "${picture%.*}.bmp" ] || fail "install made no ${picture%.*}.bmp"
done < <(find input -type f)
# The content may not hold every picture the game lists yet: then install says so and fails.
if [ $status -eq 0 ]; then
    [ "$(cat unpack_res.dat)" = DONE ] || fail "install succeeded without writing the marker"
else
    [ ! -e unpack_res.dat ] || fail "install failed (status $status) but left the marker"
    grep -q 'could not be unpacked' "$log" || fail "install failed (status $status) without saying why"
fi

# A marker that cannot be removed stops clear before any picture goes.
rm -f unpack_res.dat
mkdir -p unpack_res.dat/kept
run clear
[ $status -ne 0 ] || fail "clear answered 0 although the marker could not be removed"
[ "$(converted_count)" -eq "$sources" ] || fail "clear removed pictures although the marker stayed"
rm -r unpack_res.dat

printf DONE >unpack_res.dat
run clear
[ $status -eq 0 ] || fail "clear ended with status $status"
[ ! -e unpack_res.dat ] || fail "clear left the marker"
[ "$(converted_count)" -eq 0 ] || fail "clear left $(converted_count) pictures"
[ -s data/icon.png ] || fail "clear removed the window's icon, which is not converted"
[ "$(find input -type f | wc -l)" -eq "$sources" ] || fail "clear touched the source pictures"
echo "entry test passed"
