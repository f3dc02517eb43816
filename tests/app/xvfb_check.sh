#!/bin/sh
# The real viewer on an X server of 1024 x 768, once bare and once under the
# openbox window manager: the splash painted while the loading is held open
# (also when the window manager maps it late), window places, window shapes,
# the error box over the splash window, the information window, closing, and a
# paste into the page with and without text on the clipboard. Screenshots go
# into the output folder. Exit 77 (skip) without Xvfb.
# Usage: xvfb_check.sh <slovar executable> <output folder> <hold library>
# The hold library, preloaded, makes the viewer's open of text/text.cd wait
# until a signal file exists.
set -u
exe=$1
out=$2
hold_open=$3
mkdir -p "$out" || exit 1
source_root=$(cd "$(dirname "$0")/../.." && pwd)
splash_picture=$source_root/assets/splash.png
# Task switchers match the window class against the desktop entry's.
window_class=$(sed -n 's/^StartupWMClass=//p' "$source_root/packaging/slovar.desktop")
for tool in Xvfb xwininfo xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
# The viewer's settings (the zoom) of this run only: it starts at 1x.
export XDG_CONFIG_HOME="$work/config"
xvfb_pid=
wm_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && { kill -CONT "$wm_pid"; kill "$wm_pid"; } 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it (-displayfd), so that checks
# running side by side never share a server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
i=0
until [ -s "$work/display" ]; do
  i=$((i + 1)); [ $i -gt 100 ] && { echo "FAIL: Xvfb did not start"; exit 1; }
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "FAIL: Xvfb did not start"; exit 1; }
  sleep 0.1
done
export DISPLAY=:$(cat "$work/display")
unset QT_QPA_PLATFORM WAYLAND_DISPLAY LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8  # the find dialog speaks English
i=0
until xwininfo -root >/dev/null 2>&1; do
  i=$((i + 1)); [ $i -gt 50 ] && { echo "FAIL: Xvfb did not answer"; exit 1; }
  sleep 0.1
done

failures=0
pass=bare  # or openbox: named in every line and screenshot
check() {  # check <what> <expected> <actual>
  if [ "$2" = "$3" ]; then echo "ok   [$pass] $1: $3"; else echo "FAIL [$pass] $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
fail() { echo "FAIL [$pass] $1"; failures=$((failures + 1)); }
# Geometry of the mapped top-level window of a size, as WxH+X+Y ("" if none).
# Under a window manager the top-level windows are its frames.
window_of_size() {
  for w in $(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' ); do
    info=$(xwininfo -id "$w" 2>/dev/null) || continue
    echo "$info" | grep -q "IsViewable" || continue
    # In pixels (the -geometry line counts in the window's resize steps).
    geo=$(echo "$info" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w "x" h "+" x "+" y}')
    case "$geo" in "$1"+*) echo "$w $geo"; return;; esac
  done
}
# The application's own window in a top-level window (itself when bare, the
# child holding WM_STATE inside a window manager's frame), in decimal.
client_of() {
  [ -n "$1" ] || return 0  # xwininfo without a window would wait for a click
  for w in $1 $(xwininfo -children -id "$1" | grep -oE '^ +0x[0-9a-f]+'); do
    xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state' && { printf '%d' "$w"; return; }
  done
  printf '%d' "$1"
}
# Title, class and whether an icon is set, as a task switcher reads them.
identity_of() {
  [ -n "$1" ] || { echo "no window"; return; }
  title=$(xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = //p')
  class=$(xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
  icon=$(xprop -id "$1" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' && echo icon || echo "no icon")
  echo "$title; $class; $icon"
}
identity_expected="\"slovar\"; \"slovar\", \"$window_class\"; icon"
# The one visible window titled slovar that is neither the splash nor the main window.
box_window() {
  for w in $(xdotool search --onlyvisible --name '^slovar$' 2>/dev/null); do
    case "$(xwininfo -id "$w" | sed -n 's/^ *-geometry //p')" in 400x290+*|1024x768+*) ;; *) echo "$w"; return;; esac
  done
}
shape_of() { [ -n "$1" ] && xwininfo -shape -id "$1" | sed -n 's/^ *Window shape extents: *//p'; }
wait_for() {  # wait_for <size>
  i=0
  while [ -z "$(window_of_size "$1")" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && return 1
    sleep 0.1
  done
}
content() {  # content <folder>: the viewer beside a small dictionary
  rm -rf "$1"
  mkdir -p "$1/text" "$1/data"
  cp "$exe" "$1/slovar"
  printf 'ABAJUR\r\nBARABAN\r\n' > "$1/text/text.cd"
  cp "$1/text/text.cd" "$1/text/cross.cd"
  printf '0010\r\n0010\r\n' > "$1/text/page.cd"
  printf '{\\rtf1\\ansi {\\b ABAJUR} page one\\par}' > "$1/data/0010.rtf"
}
held() {  # held <signal file> <command...> &: its open of text/text.cd waits for the signal file
  release=$1; shift
  exec env LD_PRELOAD="$hold_open" SLOVAR_HOLD_SUFFIX=/text/text.cd SLOVAR_HOLD_UNTIL="$release" "$@"
}
pixel() {  # pixel <png> <x> <y>: "r,g,b"
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
near() {  # near <r,g,b> <r,g,b>: each channel within 3
  old_ifs=$IFS; IFS=,
  set -- $1 $2
  IFS=$old_ifs
  [ $# -eq 6 ] || return 1
  for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do [ "${d#-}" -le 3 ] || return 1; done
}

# The splash as it stands on the screen at (312, 239): points of the picture
# away from the progress bar show the picture's own colours, and the bar shows
# 10% (14 of its 143 inner pixels filled in blue, white behind them).
splash_mismatches() {  # splash_mismatches <screenshot>: prints what is wrong
  for p in 200,60 200,150 60,150 340,150 200,200 100,262 300,262; do
    x=${p%,*}; y=${p#*,}
    want=$(pixel "$splash_picture" "$x" "$y")
    got=$(pixel "$1" $((312 + x)) $((239 + y)))
    near "$want" "$got" || echo "picture at $x,$y is $got, not $want"
  done
  got=$(pixel "$1" $((312 + 126 + 14)) $((239 + 255)))
  b=${got##*,}; rg=${got%,*}
  [ "$rg" = "0,0" ] && [ "$b" -gt 60 ] || echo "bar at 10%: $got, not blue"
  got=$(pixel "$1" $((312 + 126 + 16)) $((239 + 255)))
  [ "$got" = "255,255,255" ] || echo "bar behind 10%: $got, not white"
}

# --- 0. Loading held (the open of the index waits): the splash is on the screen,
#        painted, at 10%, before the index is read. With late=1 the window
#        manager is stopped while the splash is mapped and goes on after a
#        second, as a busy desktop would.
splash_check() {  # splash_check <late: 0|1>
  content "$work/s"
  rm -f "$work/s.release"
  name=xvfb_${pass}_splash$([ "$1" = 1 ] && echo _late)
  [ "$1" = 1 ] && kill -STOP "$wm_pid"
  held "$work/s.release" "$work/s/slovar" >"$work/s.log" 2>&1 &
  app_pid=$!
  [ "$1" = 1 ] && { sleep 1; kill -CONT "$wm_pid"; }
  if wait_for 400x290; then
    set -- $(window_of_size 400x290)
    check "splash window$([ "$name" != "${name%_late}" ] && echo ', mapped late')" "400x290+312+239" "$2"
    shape=$(shape_of "$1")
    [ -n "$shape" ] && [ "$shape" != "400x290+0+0" ] && echo "ok   [$pass] splash shape: $shape" || fail "splash shape: '$shape'"
    i=0
    while :; do  # the first paint may take a moment; the loading waits meanwhile
      import -window root "$out/$name.png"
      wrong=$(splash_mismatches "$out/$name.png")
      i=$((i + 1)); [ -z "$wrong" ] || [ $i -ge 20 ] && break
      sleep 0.25
    done
    check "splash painted at 10% while loading is held ($name.png)" "" "$wrong"
    check "splash's title, class and icon" "$identity_expected" "$(identity_of "$(client_of "$1")")"
  else
    fail "splash window not found on $DISPLAY (Xvfb $(kill -0 "$xvfb_pid" 2>/dev/null && echo running || echo gone)): $(cat "$work/s.log")"
  fi
  touch "$work/s.release"
  wait_for 1024x768 || fail "main window did not open after the loading"
  check "splash gone after the loading" "" "$(window_of_size 400x290)"
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=
}

run_checks() {
splash_check 0
[ -n "$wm_pid" ] && splash_check 1

# --- 1. text.cd missing: the error box stands over the splash window. ---
content "$work/a"
rm "$work/a/text/text.cd"
# As in a Wayland session that offers X11 too: the viewer takes X11.
XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=slovar-check-no-wayland "$work/a/slovar" >"$work/a.log" 2>&1 &
app_pid=$!
if wait_for 400x290; then
  set -- $(window_of_size 400x290)
  check "splash window" "400x290+312+239" "$2"
  shape=$(shape_of "$1")
  [ -n "$shape" ] && [ "$shape" != "400x290+0+0" ] && echo "ok   [$pass] splash shape: $shape" || { echo "FAIL [$pass] splash shape: '$shape'"; failures=$((failures + 1)); }
else
  echo "FAIL [$pass] splash window not found"; failures=$((failures + 1))
fi
box=
i=0
while [ -z "$box" ] && [ $i -lt 50 ]; do
  i=$((i + 1)); sleep 0.1
  box=$(box_window)
done
sleep 0.2
[ -n "$box" ] && echo "ok   [$pass] error box shown, caption 'slovar'" || { echo "FAIL [$pass] no error box"; failures=$((failures + 1)); }
if [ -n "$box" ]; then  # in the middle of the screen, at the size it finally has
  check "error box's title, class and icon" "$identity_expected" "$(identity_of "$box")"
  size=$(xwininfo -id "$box" | sed -n 's/^ *-geometry \([0-9]*x[0-9]*\).*/\1/p')
  w=${size%x*}; h=${size#*x}
  check "error box centred" "${size}+$(( (1024 - w) / 2 ))+$(( (768 - h) / 2 ))" "$(xwininfo -id "$box" | sed -n 's/^ *-geometry //p')"
fi
import -window root "$out/xvfb_${pass}_error_over_splash.png"
[ -n "$box" ] && xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
if wait_for 1024x768; then
  check "main window after the error" "1024x768+0+0" "$(window_of_size 1024x768 | cut -d' ' -f2)"
else
  echo "FAIL [$pass] main window did not open after the error"; failures=$((failures + 1))
fi
check "splash gone" "" "$(window_of_size 400x290)"
kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=

# --- 2. A good dictionary, named on the command line after one of Qt's own
#        options, to a viewer that has none beside it (an error box would
#        keep the main window from opening): main window, find dialog,
#        information window, close.
content "$work/b"
mkdir -p "$work/elsewhere"
cp "$exe" "$work/elsewhere/slovar"
(cd "$work" && exec "$work/elsewhere/slovar" -platform xcb b) >"$work/b.log" 2>&1 &
app_pid=$!
wait_for 1024x768 || { echo "FAIL [$pass] main window not found"; failures=$((failures + 1)); }
sleep 0.5
check "main window" "1024x768+0+0" "$(window_of_size 1024x768 | cut -d' ' -f2)"
check "splash gone" "" "$(window_of_size 400x290)"
import -window root "$out/xvfb_${pass}_main.png"

main=$(client_of "$(window_of_size 1024x768 | cut -d' ' -f1)")
check "main window's title, class and icon" "$identity_expected" "$(identity_of "$main")"
focused() { xdotool getwindowfocus 2>/dev/null; }
focus_becomes() {  # focus_becomes <window>: waits up to 5 s, then prints the focus
  i=0
  while [ "$(focused)" != "$1" ] && [ $i -lt 50 ]; do i=$((i + 1)); sleep 0.1; done
  focused
}

# The find dialog: closing it hands the activation back to the main window.
xdotool mousemove 505 500 sleep 0.2 click 1   # findInPageButton at skinPanel (360, 376) + (110, 110)
i=0
while [ "$(focused)" = "$main" ]; do
  i=$((i + 1)); [ $i -gt 50 ] && break
  sleep 0.1
done
if [ "$(focused)" != "$main" ]; then
  dialog=$(focused)
  check "find dialog's class and icon" "\"slovar\", \"$window_class\"; icon" "$(identity_of "$dialog" | cut -d';' -f2-3 | sed 's/^ //')"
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
  xdotool key ctrl+f
  i=0
  while [ "$(focused)" = "$main" ] && [ $i -lt 50 ]; do i=$((i + 1)); sleep 0.1; done
  check "Ctrl+F opens the find dialog again" "Find" "$(xdotool getwindowname "$(focused)" 2>/dev/null)"
  xdotool key Escape
  check "Escape closes it" "$main" "$(focus_becomes "$main")"
else
  echo "FAIL [$pass] the find dialog did not take the focus"; failures=$((failures + 1))
fi

xdotool mousemove 668 592 click 1   # infoButton at skinPanel (518, 468) + (110, 110)
if wait_for 450x276; then
  set -- $(window_of_size 450x276)
  check "information window" "450x276+287+246" "$2"
  check "information window's title, class and icon" "$identity_expected" "$(identity_of "$(client_of "$1")")"
  check "information outline" "435x264+8+6" "$(shape_of "$1")"
  import -window root "$out/xvfb_${pass}_information.png"
  xdotool mousemove 515 472 sleep 0.2 click 1   # its button at (178, 206)
  i=0
  while [ -n "$(window_of_size 450x276)" ] && [ $i -lt 50 ]; do i=$((i + 1)); sleep 0.1; done
  check "information window closed" "" "$(window_of_size 450x276)"
  check "main window active again after the information window" "$main" "$(focus_becomes "$main")"
else
  echo "FAIL [$pass] information window not shown"; failures=$((failures + 1))
fi

xdotool mousemove 860 230 sleep 0.2 click 1   # closeButton at (732, 110)
i=0
while kill -0 "$app_pid" 2>/dev/null; do
  i=$((i + 1)); [ $i -gt 30 ] && break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then echo "FAIL [$pass] the close button did not end the program"; failures=$((failures + 1))
else echo "ok   [$pass] the close button ended the program"; wait "$app_pid" 2>/dev/null; app_pid=; fi

}

run_checks
if command -v openbox >/dev/null 2>&1; then
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  i=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1)); [ $i -gt 50 ] && { fail "openbox did not start"; break; }
    sleep 0.1
  done
  pass=openbox
  run_checks
else
  echo "note: openbox is not installed; the window-manager pass is left out"
fi

# new_xvfb WxH: the X server of the checks that follow, in place of the one
# before; false when it does not answer within 10 s.
new_xvfb() {
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  local i=0
  until [ -s "$work/display" ] && xwininfo -root -display ":$(cat "$work/display")" >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 100 ] && return 1
    sleep 0.1
  done
  export DISPLAY=:$(cat "$work/display")
}

# --- 3. At a scale factor of 2 on a screen of 2048 x 1536 (1024 x 768 in the
#        windows' own pixels): the splash keeps its place and outline, twice
#        as large, and the skin is its 2x drawing pixel for pixel, not the 1x
#        one scaled up. Bare X server.
sharp_check() {
  new_xvfb 2048x1536 || { fail "the 2048 x 1536 Xvfb did not start"; return; }
  content "$work/x"
  rm -f "$work/x.release"
  held "$work/x.release" env QT_SCALE_FACTOR=2 "$work/x/slovar" >"$work/x.log" 2>&1 &
  app_pid=$!
  if wait_for 800x580; then
    set -- $(window_of_size 800x580)
    check "splash window at 2x" "800x580+624+478" "$2"
    check "splash outline at 2x" "782x566+10+6" "$(shape_of "$1")"
  else
    fail "splash window at 2x not found: $(cat "$work/x.log")"
  fi
  touch "$work/x.release"
  if wait_for 2048x1536; then
    sleep 1
    import -window root "$out/xvfb_${pass}_main.png"
    # The title plate (skin only) and the tray's right part with the mode
    # buttons (their faces), in skin pixels, found on the screen at
    # the skin panel's place (110, 110), both doubled.
    for area in 150,0,500,50 430,380,185,130; do
      old_ifs=$IFS; IFS=,; set -- $area; IFS=$old_ifs
      crop="$(($3 * 2))x$(($4 * 2))+$((($1 + 110) * 2))+$((($2 + 110) * 2))"
      convert "$out/xvfb_${pass}_main.png" -crop "$crop" +repage "$work/shown.png"
      convert "$source_root/assets/skin@2x.png" -crop "$(($3 * 2))x$(($4 * 2))+$(($1 * 2))+$(($2 * 2))" +repage "$work/drawn.png"
      differ=$(compare -metric AE "$work/shown.png" "$work/drawn.png" null: 2>&1)
      check "skin at 2x, $area, pixels unlike its 2x drawing" "0" "$differ"
    done
  else
    fail "main window at 2x not found"
  fi
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=
}
[ -n "$wm_pid" ] && { kill -CONT "$wm_pid"; kill "$wm_pid"; wait "$wm_pid"; } 2>/dev/null
wm_pid=
pass=scale2
sharp_check

# --- 4. Paste into the page, bare X server of 1024 x 768: with nothing on the
#        clipboard Ctrl+V and Shift+Insert paste nothing and the viewer lives
#        on; with text on it (the page's own, copied) they paste it.
paste_check() {
  new_xvfb 1024x768 || { fail "the Xvfb for the paste did not start"; return; }
  content "$work/p"
  "$work/p/slovar" >"$work/p.log" 2>&1 &
  app_pid=$!
  wait_for 1024x768 || { fail "main window for the paste not found: $(cat "$work/p.log")"; return; }
  sleep 0.5
  page_shot() {  # page_shot <png>: the page view, at skinPanel (78, 58) + (110, 110)
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop 641x321+188+168 +repage "$1"
  }
  xdotool mousemove 400 300 sleep 0.2 click 1 sleep 0.2 key End
  page_shot "$work/before.png"
  for keys in ctrl+v shift+Insert; do
    xdotool key "$keys"
    sleep 0.5
    if kill -0 "$app_pid" 2>/dev/null; then
      page_shot "$work/after.png"
      # Only the blinking caret may differ.
      changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
      [ "$changed" -lt 40 ] 2>/dev/null &&
        echo "ok   [$pass] $keys with an empty clipboard pastes nothing and the viewer lives on" ||
        fail "$keys with an empty clipboard changed $changed pixels of the page"
    else
      fail "$keys with an empty clipboard ended the viewer: $(cat "$work/p.log")"
      app_pid=
      return
    fi
  done
  for keys in ctrl+v shift+Insert; do
    xdotool key ctrl+a ctrl+c End
    sleep 0.2
    page_shot "$work/before.png"
    xdotool key "$keys"
    sleep 0.5
    page_shot "$work/after.png"
    kill -0 "$app_pid" 2>/dev/null || { fail "$keys with text on the clipboard ended the viewer"; app_pid=; return; }
    [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ] &&
      echo "ok   [$pass] $keys with text on the clipboard pastes it" ||
      fail "$keys with text on the clipboard pasted nothing"
  done
  import -window root "$out/xvfb_${pass}_pasted.png"
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=
}
pass=paste
paste_check

# --- 5. The zoom, bare X server of 1920 x 1080: a run that starts with the
#        zoom of the last (2x, from the settings) draws the skin from its 2x
#        drawing, pixel for pixel, and the information window at 900 x 552
#        in its shape; Escape closes it; Ctrl+0 goes back to 1x, which the
#        settings keep.
zoom_check() {
  new_xvfb 1920x1080 || { fail "the 1920 x 1080 Xvfb did not start"; return; }
  content "$work/z"
  settings="$work/zoomconfig/slovar/slovar.conf"
  mkdir -p "$(dirname "$settings")"
  printf '[General]\nzoom=2\n' > "$settings"
  XDG_CONFIG_HOME="$work/zoomconfig" "$work/z/slovar" >"$work/z.log" 2>&1 &
  app_pid=$!
  wait_for 1920x1080 || { fail "main window for the zoom not found: $(cat "$work/z.log")"; return; }
  sleep 1
  import -window root "$out/xvfb_${pass}_2x.png"
  # The skin panel (1606 x 1094) centred at (157, -7), moved down by one
  # pixel so that the skin's drawing (rows 3 to 536) stays on the screen:
  # the title plate and the tray's mode buttons, in 2x skin pixels.
  for area in 300,6,1000,100 860,760,370,260; do
    old_ifs=$IFS; IFS=,; set -- $area; IFS=$old_ifs
    convert "$out/xvfb_${pass}_2x.png" -crop "$3x$4+$(($1 + 157))+$(($2 - 6))" +repage "$work/shown.png"
    convert "$source_root/assets/skin@2x.png" -crop "$3x$4+$1+$2" +repage "$work/drawn.png"
    check "skin at zoom 2, $area, pixels unlike its 2x drawing" "0" \
      "$(compare -metric AE "$work/shown.png" "$work/drawn.png" null: 2>&1)"
  done
  xdotool mousemove 700 400 sleep 0.2 click 1 sleep 0.2 key alt+4  # the keys go to the page
  if wait_for 900x552; then
    set -- $(window_of_size 900x552)
    check "information window at zoom 2" "900x552+510+264" "$2"
    check "information window's outline at zoom 2" "870x528+16+12" "$(shape_of "$1")"
    xdotool key Escape
    sleep 0.5
    check "Escape closes the information window" "" "$(window_of_size 900x552)"
  else
    fail "information window at zoom 2 not found"
  fi
  xdotool key ctrl+0
  sleep 1
  check "Ctrl+0: the zoom kept" "zoom=1" "$(grep '^zoom=' "$settings")"
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop 500x50+708+266 +repage "$work/shown.png"
  convert "$source_root/assets/skin.png" -crop 500x50+150+0 +repage "$work/drawn.png"
  check "skin at 1x again, pixels unlike its drawing" "0" \
    "$(compare -metric AE "$work/shown.png" "$work/drawn.png" null: 2>&1)"
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=
}
pass=zoom
zoom_check

echo "$failures failure(s); screenshots in $out"
[ "$failures" -eq 0 ]
