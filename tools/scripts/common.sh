# Shared by run.sh and test.sh: install what is missing, then build.
# Sourced, not run.

SLOVAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SLOVAR_BUILD="${SLOVAR_BUILD:-$SLOVAR_ROOT/build}"

# Debian packages the build, the demo dictionary and the tests need.
SLOVAR_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  hunspell-ru libhunspell-dev mythes-ru zlib1g-dev libxapian-dev
  fonts-dejavu-core
  xvfb x11-utils xdotool imagemagick openbox qt6-translations-l10n
  dpkg-dev file lintian appstream desktop-file-utils bash-completion
)

slovar_install_missing() {
  local missing=()
  local p
  for p in "${SLOVAR_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# slovar_build [TARGET ...]: configures and builds the given targets, or all.
slovar_build() {
  cmake -S "$SLOVAR_ROOT" -B "$SLOVAR_BUILD" -DCMAKE_BUILD_TYPE=Release
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$SLOVAR_BUILD" -j"$(nproc)" "${targets[@]}"
}
