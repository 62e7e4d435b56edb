#!/usr/bin/env bash
# Installs what is missing, builds the three trees with warnings as errors, then runs every test: plain,
# under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets' bounded runs and a minute of
# random play of the sanitizer build. Benchmarks are built, not run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

gg_install_packages
jobs=$(nproc)

gg_build build Release -DGG_WERROR=ON
gg_build build-asan RelWithDebInfo -DGG_WERROR=ON -DGG_SANITIZE=ON -DGG_BENCH=OFF -DGG_CONTENT=OFF
CC=clang CXX=clang++ gg_build build-fuzz RelWithDebInfo -DGG_WERROR=ON -DGG_FUZZ=ON -DGG_BENCH=OFF -DGG_CONTENT=OFF

ctest --test-dir build --output-on-failure -j "$jobs"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
ctest --test-dir build-asan --output-on-failure -j "$jobs" --stop-on-failure

scripts/fuzz.sh bounded
scripts/soak.sh 1
