#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: install what is missing, then configure and build a tree.
# Sourced, not run: it defines functions only.

GG_PACKAGES=(
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev clang-format
  libsdl2-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev libopenjp2-7-dev libvorbis-dev libogg-dev libxi-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-symbola espeak-ng librubberband-dev
  libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick sox libopenjp2-tools libjpeg-turbo-progs
)

gg_missing_packages() {
  local p
  for p in "${GG_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
  done
}

gg_install_packages() {
  local missing
  mapfile -t missing < <(gg_missing_packages)
  ((${#missing[@]})) || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# gg_build DIR BUILD_TYPE [extra cmake arguments...]
# Configures every time, so the arguments also hold for a tree made before (run.sh and test.sh share
# build/ and differ in whether warnings are errors).
gg_build() {
  local dir=$1 type=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null || return 1
  cmake --build "$dir" -- -j"$(nproc)"
}
