#!/usr/bin/env bash
# Time discipline of "go movetime" through the real binary: many searches with
# move times from 20 ms to 1 s (ombrix_timing), then self-play games at a fixed
# time per move. Prints the median and the largest overrun of each part.
#
#   bench/time_discipline.sh              the full run (about a minute)
#   bench/time_discipline.sh --short      the CI run: fewer searches and games,
#                                         failing only on a gross overrun
set -euo pipefail
cd "$(dirname "$0")/.."
build=${OMBRIX_BUILD_DIR:-build}
short=0
[ "${1:-}" = "--short" ] && short=1

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ombrix ombrix_timing ombrix_selfplay >/dev/null
echo "machine load: $(cut -d' ' -f1-3 /proc/loadavg)"

if [ $short = 1 ]; then
  # A shared machine can lose a time slice or two; only a search that ignores
  # its move time (an overrun of a whole iteration) is a failure here.
  "$build/tools/ombrix_timing" --short --fail-over-ms 250
  "$build/tools/ombrix_selfplay" --movetime-ms 100 --margin-ms 250 --forfeit-fails --games 2 --concurrency 1 \
    --max-plies 80
else
  "$build/tools/ombrix_timing" --repeat 2
  "$build/tools/ombrix_selfplay" --movetime-ms 100 --games 10 --concurrency 1 --max-plies 200
fi
