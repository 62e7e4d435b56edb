#!/usr/bin/env bash
# ggdev's temporary save folder: named when it starts, gone when it ends, and kept with --keep.
set -u
ggdev=$1
source "$(dirname "$0")/lib.sh"

e2e_unpacked_game_folder
export TMPDIR=$E2E_DIR/tmp SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$TMPDIR"

# run_map [--keep]: the journey map until it has named its save folder, then a terminate request; sets
# folder to the folder it named.
run_map() {
    (cd "$E2E_GAME_FOLDER" && exec "$ggdev" "$@" map 1 1 1) >"$E2E_DIR/out" 2>"$E2E_DIR/game.err" &
    E2E_GAME=$!
    e2e_wait_until 30 grep -q '^save folder: ' "$E2E_DIR/out" || e2e_fail "ggdev $* names no save folder"
    kill -TERM "$E2E_GAME"
    e2e_wait_until 20 e2e_gone "$E2E_GAME" || e2e_fail "ggdev $* does not end on a terminate request"
    e2e_game_status
    [ $E2E_STATUS -eq 0 ] || e2e_fail "ggdev $* ended with status $E2E_STATUS"
    folder=$(sed -n 's/^save folder: //p' "$E2E_DIR/out")
}

run_map
case "$folder" in
"$TMPDIR"/ggdev-*) ;;
*) e2e_fail "the save folder $folder is not in the temporary folder" ;;
esac
[ ! -e "$folder" ] || e2e_fail "the save folder $folder is left behind"
[ -z "$(ls -A "$TMPDIR")" ] || e2e_fail "left in the temporary folder: $(ls -A "$TMPDIR")"

run_map --keep
[ -f "$folder/data5.cnf" ] || e2e_fail "--keep did not keep the save folder $folder"
echo "ggdev test passed"
