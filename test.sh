#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite through ctest.
set -euo pipefail
source "$(dirname "$0")/tools/scripts/common.sh"
slovar_install_missing
slovar_build
cd "$SLOVAR_BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
