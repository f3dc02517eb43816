#!/usr/bin/env bash
# A random monkey for the viewer: random keys (letters, the viewer's shortcuts,
# paging, zoom, paste) and random clicks sent by xdotool to a viewer running
# under Xvfb and openbox, for a given time. Meant for a build with
# -fsanitize=address,undefined, whose reports end the run:
#
#   cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLOVAR_DEMO_DICTIONARY=OFF \
#     -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
#     -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
#   cmake --build build-asan --target slovar
#   tools/monkey.sh build-asan/bin/slovar build/bin 600
#
# Usage: tools/monkey.sh VIEWER [DICTIONARY] [SECONDS] [SEED]
#   DICTIONARY  a dictionary folder or volume set (default: build/bin, where
#               ./run.sh and the build lay out the demo dictionary)
#   SECONDS     how long to run (default 600)
#   SEED        the random seed, to run the same events again (default: the time)
# MONKEY_DISPLAY picks the X display (default :91). Exit status 0 when the
# viewer lived through it with no sanitizer report, 1 otherwise; the viewer's
# output is kept in monkey-viewer.log in the current folder.
set -u

viewer=${1:?usage: tools/monkey.sh VIEWER [DICTIONARY] [SECONDS] [SEED]}
dictionary=${2:-build/bin}
seconds=${3:-600}
seed=${4:-$(date +%s)}
display=${MONKEY_DISPLAY:-:91}
log=$PWD/monkey-viewer.log
RANDOM=$seed

for tool in Xvfb openbox xdotool; do
  command -v "$tool" > /dev/null || { echo "monkey: $tool is missing (apt-get install xvfb openbox xdotool)" >&2; exit 2; }
done

home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$home"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 300); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo > /dev/null 2>&1 || { echo "monkey: Xvfb did not start on $display" >&2; exit 2; }
openbox > /dev/null 2>&1 &
pids+=($!)

# A settings folder of its own, so that the zoom it leaves is not the user's.
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# What the system's libraries keep until the end (D-Bus's connection) is
# theirs, not a leak of the viewer's.
printf 'leak:libdbus-1.so\nleak:libfontconfig.so\n' > "$home/leaks.supp"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$home/leaks.supp:print_suppressions=0}
export QT_QPA_PLATFORM=xcb
"$viewer" "$dictionary" > "$log" 2>&1 &
app=$!
pids+=($app)

window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --pid "$app" 2> /dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$app" 2> /dev/null || break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "monkey: the viewer showed no window; its output is in $log" >&2
  exit 1
fi
# The splash goes once the index is read: the main window is the largest
# window of the viewer then.
best=0
for _ in $(seq 120); do
  sleep 0.5
  for id in $(xdotool search --onlyvisible --class slovar 2> /dev/null); do
    geometry=$(xdotool getwindowgeometry --shell "$id" 2> /dev/null) || continue
    eval "$geometry"  # WINDOW X Y WIDTH HEIGHT
    if ((WIDTH * HEIGHT > best && WIDTH > 600)); then
      best=$((WIDTH * HEIGHT))
      window=$id main="$geometry"
    fi
  done
  ((best > 0)) && break
done
if ((best == 0)); then
  echo "monkey: the viewer's window went away; its output is in $log" >&2
  exit 1
fi
eval "$main"

keys=(ctrl+f ctrl+shift+f alt+Left alt+Right Prior Next ctrl+Prior ctrl+Next Return shift+Return
  Escape ctrl+v shift+Insert Tab shift+Tab ctrl+equal ctrl+plus ctrl+minus ctrl+0 F3 Down Up BackSpace
  alt+1 alt+2 alt+3 alt+4 Home End plus)
letters=(а б в г д е ж з и к л м н о п р с т у ф х ц ч ш щ ы э ю я ё)
cyrillic=(a be ve ghe de ie zhe ze i ka el em en o pe er es te u ef ha tse che sha shcha yeru e yu ya io)

events=0
end=$((SECONDS + seconds))
echo "monkey: seed $seed, $seconds s against window $window (${WIDTH}x${HEIGHT} at $X,$Y)"
while ((SECONDS < end)); do
  kill -0 "$app" 2> /dev/null || break
  case $((RANDOM % 10)) in
    0 | 1 | 2) xdotool type --delay 20 "${letters[RANDOM % ${#letters[@]}]}${letters[RANDOM % ${#letters[@]}]}" ;;
    3 | 4 | 5 | 6) xdotool key "${keys[RANDOM % ${#keys[@]}]}" ;;
    7) xdotool key "alt+Cyrillic_${cyrillic[RANDOM % ${#cyrillic[@]}]}" ;;
    *)
      # A click anywhere on the main window, a double click now and then.
      xdotool mousemove $((X + RANDOM % WIDTH)) $((Y + RANDOM % HEIGHT))
      if ((RANDOM % 4 == 0)); then xdotool click --repeat 2 1; else xdotool click 1; fi
      ;;
  esac
  events=$((events + 1))
  sleep 0.0$((RANDOM % 10))
done

status=0
if kill -0 "$app" 2> /dev/null; then
  # Closed as the user closes it, so that leaks are reported too: a dialog
  # left open (find, a message) is closed first, as a modal one takes the keys.
  for _ in 1 2 3; do
    for id in $(xdotool search --onlyvisible --class slovar 2> /dev/null); do
      [ "$id" = "$window" ] && continue
      timeout 5 xdotool windowactivate --sync "$id" 2> /dev/null; xdotool key Escape 2> /dev/null
      xdotool key --window "$id" Escape 2> /dev/null
      sleep 0.2
    done
  done
  # --sync: the keys go once the main window is shown and active (a
  # minimized one shown again), never to a hidden window; a window that
  # cannot be activated is given up after a while.
  timeout 5 xdotool windowactivate --sync "$window" 2> /dev/null
  xdotool key --window "$window" ctrl+q 2> /dev/null
  for _ in $(seq 100); do kill -0 "$app" 2> /dev/null || break; sleep 0.2; done
  if kill -0 "$app" 2> /dev/null; then
    echo "monkey: the viewer did not close; the screen is in monkey-stuck.png"
    command -v import > /dev/null && import -window root "$PWD/monkey-stuck.png"
    kill "$app"
    status=1
  fi
  wait "$app" 2> /dev/null || { echo "monkey: the viewer exited with status $? on closing"; status=1; }
else
  wait "$app" 2> /dev/null
  echo "monkey: the viewer died (status $?) after $events events"
  status=1
fi
if grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log"; then
  echo "monkey: sanitizer report in $log:"
  grep -E -m 5 -A 12 "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log"
  status=1
fi
echo "monkey: $events events, seed $seed, status $status"
exit $status
