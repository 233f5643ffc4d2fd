#!/usr/bin/env bash
# The browser edition's figures: file size, start-up beside a blank page, the
# page's tick and its canvas upload at device scales 1, 2 and 3, the worst tick
# as WebAssembly beside the same tick natively, and memory over many runs.
# Needs both trees built: cmake --build --preset release, then
# ctest --preset web (whose first browser test installs the browser drivers into the web tree).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

runs=${1:-200}
echo "== worst tick, native"
build/release/bench/web/kelvaro_web_tick_bench "$runs"
echo "== worst tick, WebAssembly under node"
node build/web/bench/web/kelvaro_web_tick_bench.js "$runs"
echo "== the page's tick and its canvas upload at device scales 1, 2 and 3"
node bench/web/upload.mjs build/web/kelvaro.html build/web/tests/web/browser/node_modules 21
echo "== the page in Chromium, Firefox and WebKit"
node bench/web/page.mjs build/web/kelvaro.html build/web/tests/web/browser/node_modules 31
