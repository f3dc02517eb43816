#!/usr/bin/env bash
# Installs what is missing, builds, lays out the demo dictionary beside the
# viewer and starts it.
set -euo pipefail
source "$(dirname "$0")/tools/scripts/common.sh"
slovar_install_missing
slovar_build slovar slovar-query slovar-import demodict   # the viewer, its two companions and the demo dictionary
exe="$SLOVAR_BUILD/bin/slovar"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: run the viewer on a desktop, or without one as: xvfb-run -s '-screen 0 1024x768x24' $exe"
  exit 1
fi
exec "$exe"
