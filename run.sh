#!/usr/bin/env bash
# Installs what is missing, builds the application and opens the bundled sample DDR.
# Without a display it runs under Xvfb and saves a screenshot (screenshot.png).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vantrel
sample="examples/Sample/Summary.xml"
args=()
[ -f "$sample" ] && args+=("$sample")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/vantrel "${args[@]}"
fi
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu --disable-gpu-compositing"
xvfb-run -a -s "-screen 0 1400x900x24" build/vantrel --screenshot "$PWD/screenshot.png" "${args[@]}"
echo "No display: saved a screenshot of the window to $PWD/screenshot.png"
