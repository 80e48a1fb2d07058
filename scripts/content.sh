#!/usr/bin/env bash
# Fills <build>/content with what the content server serves (recordings, news, update), once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ -x "$root/tools/content/gen-content.sh" ]; then
    "$root/tools/content/gen-content.sh" "$build/content"
fi
