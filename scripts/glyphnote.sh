#!/usr/bin/env bash
# Installs the Debian packages Glyphnote needs, builds it, and runs the program or its tests.
#   scripts/glyphnote.sh run [FILE...]   build a release and start Glyphnote
#   scripts/glyphnote.sh test            build and run the whole test suite headless,
#                                        in a debug, a release and an ASan+UBSan build
set -euo pipefail

mode=${1:-run}
[ $# -gt 0 ] && shift
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libfontconfig-dev libfreetype-dev libpoppler-qt6-dev libgraphicsmagick++1-dev libxcb1-dev libx11-dev
  fontconfig fonts-dejavu-core fonts-liberation fonts-urw-base35
  groff ghostscript graphicsmagick
)
test_packages=(xvfb xauth openbox libxcb-xtest0-dev poppler-utils python3 clang libclang-rt-14-dev desktop-file-utils)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() { # dir, cmake options...
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
}

case "$mode" in
  run)
    install_packages "${build_packages[@]}"
    configure_and_build "$top/build/release" -DCMAKE_BUILD_TYPE=Release \
      -DGLYPHNOTE_BUILD_TESTS=OFF -DGLYPHNOTE_BUILD_BENCH=OFF
    exec "$top/build/release/Glyphnote/Glyphnote" "$@"
    ;;
  test)
    install_packages "${build_packages[@]}" "${test_packages[@]}"
    export QT_QPA_PLATFORM=offscreen
    configure_and_build "$top/build/debug" -DCMAKE_BUILD_TYPE=Debug -DGLYPHNOTE_WERROR=ON
    (cd "$top/build/debug" && ctest --output-on-failure -j "$jobs")
    configure_and_build "$top/build/release-tests" -DCMAKE_BUILD_TYPE=Release -DGLYPHNOTE_WERROR=ON \
      -DGLYPHNOTE_BUILD_BENCH=OFF
    (cd "$top/build/release-tests" && ctest --output-on-failure -j "$jobs")
    configure_and_build "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DGLYPHNOTE_WERROR=ON \
      -DGLYPHNOTE_SANITIZE=ON -DGLYPHNOTE_BUILD_BENCH=OFF
    (cd "$top/build/asan" && ctest --output-on-failure -j "$jobs")
    ;;
  *)
    echo "usage: $0 run [FILE...] | test" >&2
    exit 2
    ;;
esac
