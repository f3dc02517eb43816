#!/bin/sh
# The real viewer on an X server of 1024 x 768: window places, window shapes,
# the error box over the splash window, the information window, and closing.
# Screenshots go into the output folder. Exit 77 (skip) without Xvfb.
# Usage: xvfb_check.sh <slovar executable> <output folder>
set -u
exe=$1
out=$2
for tool in Xvfb xwininfo xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is not installed"; exit 77; }
done

display=
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "skip: no free display number"; exit 77; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
i=0
until xwininfo -root >/dev/null 2>&1; do
  i=$((i + 1)); [ $i -gt 50 ] && { echo "FAIL: Xvfb did not start"; exit 1; }
  sleep 0.1
done

failures=0
check() {  # check <what> <expected> <actual>
  if [ "$2" = "$3" ]; then echo "ok   $1: $3"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
# Geometry of the mapped top-level window of a size, as WxH+X+Y ("" if none).
window_of_size() {
  for w in $(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' ); do
    info=$(xwininfo -id "$w" 2>/dev/null) || continue
    echo "$info" | grep -q "IsViewable" || continue
    geo=$(echo "$info" | sed -n 's/^ *-geometry //p')
    case "$geo" in "$1"+*) echo "$w $geo"; return;; esac
  done
}
shape_of() { xwininfo -shape -id "$1" | sed -n 's/^ *Window shape extents: *//p'; }
wait_for() {  # wait_for <size>
  i=0
  while [ -z "$(window_of_size "$1")" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && return 1
    sleep 0.1
  done
}
content() {  # content <folder>: the viewer beside a small dictionary
  mkdir -p "$1/text" "$1/data"
  cp "$exe" "$1/slovar"
  printf 'ABAJUR\r\nBARABAN\r\n' > "$1/text/text.cd"
  cp "$1/text/text.cd" "$1/text/cross.cd"
  printf '0010\r\n0010\r\n' > "$1/text/page.cd"
  printf '{\\rtf1\\ansi {\\b ABAJUR} page one\\par}' > "$1/data/0010.rtf"
}

# --- 1. text.cd missing: the error box stands over the splash window. ---
content "$work/a"
rm "$work/a/text/text.cd"
"$work/a/slovar" >"$work/a.log" 2>&1 &
app_pid=$!
if wait_for 400x290; then
  set -- $(window_of_size 400x290)
  check "splash window" "400x290+312+239" "$2"
  shape=$(shape_of "$1")
  [ -n "$shape" ] && [ "$shape" != "400x290+0+0" ] && echo "ok   splash shape: $shape" || { echo "FAIL splash shape: '$shape'"; failures=$((failures + 1)); }
else
  echo "FAIL splash window not found"; failures=$((failures + 1))
fi
box=
i=0
while [ -z "$box" ] && [ $i -lt 50 ]; do
  i=$((i + 1)); sleep 0.1
  box=$(xdotool search --onlyvisible --name '^slovar$' 2>/dev/null | head -1)
done
sleep 0.2
[ -n "$box" ] && echo "ok   error box shown, caption 'slovar'" || { echo "FAIL no error box"; failures=$((failures + 1)); }
if [ -n "$box" ]; then  # in the middle of the screen, at the size it finally has
  size=$(xwininfo -id "$box" | sed -n 's/^ *-geometry \([0-9]*x[0-9]*\).*/\1/p')
  w=${size%x*}; h=${size#*x}
  check "error box centred" "${size}+$(( (1024 - w) / 2 ))+$(( (768 - h) / 2 ))" "$(xwininfo -id "$box" | sed -n 's/^ *-geometry //p')"
fi
import -window root "$out/xvfb_error_over_splash.png"
[ -n "$box" ] && xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
if wait_for 1024x768; then
  check "main window after the error" "1024x768+0+0" "$(window_of_size 1024x768 | cut -d' ' -f2)"
else
  echo "FAIL main window did not open after the error"; failures=$((failures + 1))
fi
check "splash gone" "" "$(window_of_size 400x290)"
kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=

# --- 2. A good dictionary: main window, information window, close. ---
content "$work/b"
"$work/b/slovar" >"$work/b.log" 2>&1 &
app_pid=$!
wait_for 1024x768 || { echo "FAIL main window not found"; failures=$((failures + 1)); }
sleep 0.5
check "main window" "1024x768+0+0" "$(window_of_size 1024x768 | cut -d' ' -f2)"
check "splash gone" "" "$(window_of_size 400x290)"
import -window root "$out/xvfb_main.png"

main=$(printf '%d' "$(window_of_size 1024x768 | cut -d' ' -f1)")
focused() { xdotool getwindowfocus 2>/dev/null; }
focus_becomes() {  # focus_becomes <window>: waits up to 5 s, then prints the focus
  i=0
  while [ "$(focused)" != "$1" ] && [ $i -lt 50 ]; do i=$((i + 1)); sleep 0.1; done
  focused
}

# The find dialog: closing it hands the activation back to the main window.
xdotool mousemove 505 500 sleep 0.2 click 1   # LMDMMButton5 at Panel4 (360, 376) + (110, 110)
i=0
while [ "$(focused)" = "$main" ]; do
  i=$((i + 1)); [ $i -gt 50 ] && break
  sleep 0.1
done
if [ "$(focused)" != "$main" ]; then
  dialog=$(focused)
  # A text the page does not hold: the not-found box, and after it the dialog again.
  xdotool type qqq
  xdotool key Return
  i=0
  while [ "$(focused)" = "$dialog" ]; do
    i=$((i + 1)); [ $i -gt 50 ] && break
    sleep 0.1
  done
  check "not-found box shown" "yes" "$([ "$(focused)" != "$dialog" ] && echo yes || echo no)"
  xdotool key Return
  check "find dialog active again after the not-found box" "$dialog" "$(focus_becomes "$dialog")"
  xdotool key Escape
  check "main window active again after the find dialog" "$main" "$(focus_becomes "$main")"
else
  echo "FAIL the find dialog did not take the focus"; failures=$((failures + 1))
fi

xdotool mousemove 668 592 click 1   # LMDMMButton4 at Panel4 (518, 468) + (110, 110)
if wait_for 450x276; then
  set -- $(window_of_size 450x276)
  check "information window" "450x276+287+246" "$2"
  check "information outline" "435x264+8+6" "$(shape_of "$1")"
  import -window root "$out/xvfb_information.png"
  xdotool mousemove 515 472 sleep 0.2 click 1   # its button at (178, 206)
  i=0
  while [ -n "$(window_of_size 450x276)" ] && [ $i -lt 50 ]; do i=$((i + 1)); sleep 0.1; done
  check "information window closed" "" "$(window_of_size 450x276)"
  check "main window active again after the information window" "$main" "$(focus_becomes "$main")"
else
  echo "FAIL information window not shown"; failures=$((failures + 1))
fi

xdotool mousemove 860 230 sleep 0.2 click 1   # LMDMMButton11 at (732, 110)
i=0
while kill -0 "$app_pid" 2>/dev/null; do
  i=$((i + 1)); [ $i -gt 30 ] && break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then echo "FAIL the close button did not end the program"; failures=$((failures + 1))
else echo "ok   the close button ended the program"; wait "$app_pid" 2>/dev/null; app_pid=; fi

echo "$failures failure(s); screenshots in $out"
[ "$failures" -eq 0 ]
