#!/usr/bin/env bash
# Frames per second of the game scene at 1280x720 off-screen, at each quality level, along a fixed
# camera path through the house (bench/render/game_house_bench.cpp), on the release build.
#   tools/render_fps.sh            all of the machine's threads for the software renderer
#   tools/render_fps.sh 2          two threads, to stand in for a weaker machine
#   RENDER_BENCH=PATH tools/render_fps.sh   another build of the benchmark, to compare with
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${RENDER_BENCH:-build/release/bench/render/render_bench}  # another build to compare with
if [[ ! -x $bench ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j 6 --target render_bench
fi
if [[ $# -gt 0 ]]; then
    export LP_NUM_THREADS=$1
fi
"$bench" --benchmark_filter='^GameHouseFrame' --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 1 { gsub(/"/, "", $0); for (i = 1; i <= NF; ++i) column[$i] = i; next }
             { gsub(/"/, "", $0);
               printf "%-9s %6.1f fps  %6.1f ms of CPU a frame  %5.1f draws  %4.2f shadow maps drawn\n",
                      $column["label"], $column["fps"], $column["cpu_ms"], $column["draws"], $column["shadow_maps"] }'
