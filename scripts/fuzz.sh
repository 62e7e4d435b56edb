#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz/: "bounded" for the fixed number of inputs the test run uses,
# "long [SECONDS]" to search longer (default an hour each).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-bounded}
seconds=${2:-3600}
shopt -s nullglob
build-fuzz/tests/fuzz/image_fuzz_seeds build-fuzz/seeds
build-fuzz/tests/fuzz/settings_fuzz_seeds build-fuzz/seeds
build-fuzz/tests/fuzz/sound_fuzz_seeds build-fuzz/seeds
targets=(build-fuzz/tests/fuzz/fuzz_*)
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=build-fuzz/corpus/$name
    # A bounded run starts from the seeds alone, so it sees the same inputs every time.
    [ "$mode" = long ] || rm -rf "$corpus"
    mkdir -p "$corpus"
    # Seeds made by the build, and seeds kept in the repository.
    seeds=()
    for folder in build-fuzz/seeds/$name tests/fuzz/seeds/$name; do
        [ -d "$folder" ] && seeds+=("$folder")
    done
    if [ "$mode" = long ]; then
        "$target" -max_total_time="$seconds" -malloc_limit_mb=512 -timeout=10 "$corpus" "${seeds[@]}"
    else
        "$target" -runs=20000 -seed=1 -malloc_limit_mb=512 -timeout=10 "$corpus" "${seeds[@]}" >"$corpus.log" 2>&1 ||
            { tail -n 40 "$corpus.log" >&2; echo "fuzz target $name failed" >&2; exit 1; }
        echo "fuzz: $name passed its bounded run"
    fi
done
