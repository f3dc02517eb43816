#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots from a built viewer, on a virtual
# X display, so that the pictures in the README show the program as it is.
#
#   tools/screenshots.sh [BUILD]      (BUILD defaults to ./build)
#
# Builds nothing: BUILD/bin/slovar and the demo dictionary beside it
# (its volumes BUILD/bin/1, BUILD/bin/2, ...; build the targets slovar and demodict)
# must be there. Needs Xvfb, xdotool and ImageMagick's import and convert.
set -euo pipefail

build=${1:-./build}
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/docs/screenshots
exe=$build/bin/slovar

need() { # tool package
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "$1 is missing: install the package $2 (sudo apt-get install $2)" >&2
    exit 1
  fi
}
need Xvfb xvfb
need xdotool xdotool
need import imagemagick
need convert imagemagick
need setxkbmap x11-xkb-utils

if [ ! -x "$exe" ]; then
  echo "$exe is not there: build it first (cmake --build $build --target slovar demodict)" >&2
  exit 1
fi
if [ ! -d "$build/bin/1/text" ] || [ ! -d "$build/bin/1/data" ]; then
  echo "The demo dictionary is not beside $exe: build the target demodict" >&2
  exit 1
fi
mkdir -p "$out"

xvfb_pid=
viewer_pid=
shots=$(mktemp -d)
cleanup() {
  if [ -n "$viewer_pid" ]; then kill "$viewer_pid" 2>/dev/null || true; wait "$viewer_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$shots"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display itself and writes its number once it listens, so
# that a server of someone else on the machine is neither taken nor raced.
# -noreset: without it the server resets when its last client leaves (here
# setxkbmap), refuses the viewer for that moment and forgets the keymap.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$shots/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$shots/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if ! [ -s "$shots/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$(tr -dc 0-9 <"$shots/display")"
export DISPLAY
# A keymap with Cyrillic letters, so that xdotool types them as keystrokes.
setxkbmap -layout us,ru >/dev/null 2>&1 || true

QT_QPA_PLATFORM=xcb "$exe" >"$shots/viewer.log" 2>&1 &
viewer_pid=$!

# The main window: wait until a window of the viewer is mapped, then let the
# splash go and the first page paint.
for _ in $(seq 100); do
  xdotool search --onlyvisible --class slovar >/dev/null 2>&1 && break
  kill -0 "$viewer_pid" 2>/dev/null || { echo "The viewer ended at start:" >&2; cat "$shots/viewer.log" >&2; exit 1; }
  sleep 0.1
done
sleep 3

# Places on the screen: the skin panel stands at (110,110).
panel_x=110
panel_y=110
at() { # x y inside the panel -> screen x y
  echo $((panel_x + $1)) $((panel_y + $2))
}
click() { # x y inside the panel
  # shellcheck disable=SC2046
  xdotool mousemove $(at "$1" "$2")
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.8
}
double_click() { # x y inside the panel
  # shellcheck disable=SC2046
  xdotool mousemove $(at "$1" "$2")
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
  sleep 1
}
typed() { # text
  xdotool type --delay 60 "$1"
  sleep 1
}
shot() { # name
  if ! kill -0 "$viewer_pid" 2>/dev/null; then
    echo "The viewer ended before $1.png:" >&2
    cat "$shots/viewer.log" >&2
    exit 1
  fi
  import -window root "$shots/$1.png"
  convert "$shots/$1.png" -crop 803x547+$panel_x+$panel_y +repage -strip \
    -define png:compression-level=9 "$out/$1.png"
  echo "wrote $out/$1.png"
}

# The start: alphabet mode with its first page.
shot alphabet

# Headword search: the start of a word in searchBox (searchPanel at 202,428).
click $((426 + 47)) $((468 + 22))          # searchButton
click $((202 + 4 + 96)) $((428 + 0 + 9))   # searchBox
typed "кни"
shot search

# Crossword mode: the pattern in patternBox (crosswordPanel at 202,422), then the find ball.
click $((518 + 48)) $((424 + 22))          # crosswordButton
click $((202 + 6 + 64)) $((422 + 6 + 9))   # patternBox
typed "+а+а+а"
click $((378 + 22)) $((470 + 23))          # crosswordFindButton
shot crossword

# A crossword hit: a double-click on the first row of crosswordHitList opens its page.
double_click $((202 + 6 + 40)) $((422 + 30 + 6))
sleep 1
shot crossword-hit

# Word forms: a form typed in searchBox lists its headwords first, marked.
click $((426 + 47)) $((468 + 22))          # searchButton
click $((202 + 4 + 96)) $((428 + 0 + 9))   # searchBox
xdotool key ctrl+a BackSpace
typed "стали"
shot forms

# Search by meaning: the dictionary search window (Ctrl+Shift+F) with words
# and a crossword pattern, the clue search.
xdotool key ctrl+shift+f
sleep 2
typed "дерево"
xdotool key Tab
typed "+++++"
shot clue
