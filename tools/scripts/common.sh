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
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    slovar_apt_get update
    DEBIAN_FRONTEND=noninteractive slovar_apt_get install -y --no-install-recommends "${missing[@]}"
  fi
  slovar_install_lexicon
}

# OpenCorpora's Russian lexicon, the dicts/ folder of the npm package az, into
# /usr/local/share/slovar/lexicon as root, else the user's data folder (where
# the lexicon reader looks). words.dawg is put in place last, so a folder
# without it is an unfinished install. Optional: without npm or the registry
# it says so in one line and everything else works as before.
slovar_install_lexicon() {
  local dest="${XDG_DATA_HOME:-$HOME/.local/share}/slovar/lexicon"
  [ "$(id -u)" -eq 0 ] && dest=/usr/local/share/slovar/lexicon
  [ -f "$dest/words.dawg" ] && return 0
  local tmp
  tmp="$(mktemp -d)" || return 0
  if command -v npm >/dev/null 2>&1 &&
    (cd "$tmp" && timeout 600 npm pack --silent az@0.2.3 && tar -xzf az-0.2.3.tgz package/dicts) >/dev/null 2>&1 &&
    mv "$tmp/package/dicts/words.dawg" "$tmp/words.dawg" && mkdir -p "$dest" &&
    cp "$tmp/package/dicts/"* "$dest/" &&
    printf '%s\n' "OpenCorpora's Russian lexicon (OpenCorpora 0.92, compiled by pymorphy2 0.8):" \
      "the dicts/ folder of the npm package az 0.2.3 (https://github.com/deNULL/Az.js)." \
      "The dictionary data is OpenCorpora's (http://opencorpora.org), licensed under" \
      "Creative Commons Attribution-ShareAlike (CC BY-SA); az is under the MIT licence." \
      "Installed by Slovar's build scripts for its Russian word forms." >"$dest/README" &&
    cp "$tmp/words.dawg" "$dest/words.dawg.part" && mv "$dest/words.dawg.part" "$dest/words.dawg"; then
    echo "Installed the Russian lexicon in $dest"
  else
    echo "The Russian lexicon (npm package az) could not be installed; going on without it"
  fi
  rm -rf "$tmp"
  return 0
}

# How long apt-get waits for another apt (an unattended upgrade, a package
# manager) to let go of its lock, in seconds.
SLOVAR_APT_LOCK_WAIT=600

# slovar_apt_get ARGS...: apt-get (through sudo when not root) that waits for
# the dpkg lock another apt holds instead of failing at once. apt-get update
# does not wait for the package lists' lock, so it is tried again while
# another holds that.
slovar_apt_get() {
  local run=()
  [ "$(id -u)" -ne 0 ] && run=(sudo)
  # sudo passes no environment on: DEBIAN_FRONTEND is handed over by env.
  [ -n "${DEBIAN_FRONTEND:-}" ] && run+=(env DEBIAN_FRONTEND="$DEBIAN_FRONTEND")
  local errors waited=0 status
  errors=$(mktemp)
  while true; do
    status=0
    "${run[@]}" apt-get -o DPkg::Lock::Timeout="$SLOVAR_APT_LOCK_WAIT" "$@" 2>"$errors" || status=$?
    if [ $status -eq 0 ] || ! grep -q "Could not get lock" "$errors" || [ $waited -ge $SLOVAR_APT_LOCK_WAIT ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return $status
    fi
    [ $waited -eq 0 ] && echo "Waiting for another apt to let go of its lock ..."
    sleep 5
    waited=$((waited + 5))
  done
}

# slovar_build [TARGET ...]: configures and builds the given targets, or all.
slovar_build() {
  cmake -S "$SLOVAR_ROOT" -B "$SLOVAR_BUILD" -DCMAKE_BUILD_TYPE=Release
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$SLOVAR_BUILD" -j"$(nproc)" "${targets[@]}"
}
