#!/bin/bash
# The full-text index beside GoldenDict's on the same dictionary: the
# volume's articles are written as a DSL source, GoldenDict (Debian's
# goldendict, run under xvfb-run with a home folder of its own) indexes it,
# and the time until its full-text index is written, the processor time it
# took and the index's size are printed. Not a test; run by hand:
#
#   bench/fulltext/goldendict_compare.sh BUILD_DIR [VOLUME]
#
# VOLUME defaults to the demo dictionary in BUILD_DIR/bin/. Skipped when
# goldendict or xvfb-run is missing.
set -euo pipefail

build=${1:?usage: goldendict_compare.sh BUILD_DIR [VOLUME]}
volume=${2:-$build/bin/}
for tool in goldendict xvfb-run; do
  if ! command -v "$tool" >/dev/null; then
    echo "goldendict_compare: $tool is not installed: skipped"
    exit 0
  fi
done

work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/dict" "$work/home"
"$build/bin/fulltext_report" --dsl "$volume" "$work/dict/dictionary.dsl"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"

# Starts GoldenDict; sets xvfb to xvfb-run's process and prints GoldenDict's.
start_goldendict() {
  xvfb-run -a goldendict >"$work/goldendict.log" 2>&1 &
  xvfb=$!
  local pid=""
  for _ in $(seq 1 100); do
    pid=$(pgrep -P "$xvfb" -x goldendict || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  echo "$pid"
}
stop_goldendict() {
  kill "$1" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

# A first run writes GoldenDict's settings; then they name the dictionary's folder.
pid=$(start_goldendict)
config="$XDG_CONFIG_HOME/goldendict/config"
for _ in $(seq 1 200); do
  [ -s "$config" ] && break
  sleep 0.1
done
stop_goldendict "$pid"
sed -i "s#<paths/>#<paths><path recursive=\"0\">$work/dict</path></paths>#" "$config"
grep -q "<enabled>1</enabled>" "$config" || echo "goldendict_compare: full-text search seems off in GoldenDict's settings"
index="$XDG_CACHE_HOME/goldendict/index"
rm -rf "$index"

begin=$(date +%s.%N)
pid=$(start_goldendict)
# The full-text index is done when its file has stayed the same size for 5 s.
last=-1
still=0
for _ in $(seq 1 1200); do
  sleep 1
  size=$(stat -c %s "$index"/*_FTS 2>/dev/null || echo 0)
  if [ "$size" -gt 0 ] && [ "$size" = "$last" ]; then
    still=$((still + 1))
    [ "$still" -ge 5 ] && break
  else
    still=0
  fi
  last=$size
done
end=$(date +%s.%N)
ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
stop_goldendict "$pid"

hz=$(getconf CLK_TCK)
echo "GoldenDict: full-text index of $(stat -c %s "$work/dict/dictionary.dsl") bytes of DSL"
echo "  written after $(echo "$end - $begin - 5" | bc) s on the clock (starting up and its own index included)"
echo "  processor time: $(echo "scale=2; $ticks / $hz" | bc) s (starting up and its own index included)"
echo "  full-text index: $(stat -c %s "$index"/*_FTS) bytes; its headword index: $(stat -c %s "$(ls "$index"/* | grep -v _FTS)") bytes"
