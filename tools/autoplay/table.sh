#!/usr/bin/env bash
# Plays autoplay games over every mode and seed and prints how each mode fared, as a Markdown
# table for docs/autoplay.md. Each game runs headless in a temporary folder of its own, with the
# tutorial marked done; failed games keep their replay beside the table's log.
#
#   tools/autoplay/table.sh [-b BINARY] [-m "0 1 2 3 4"] [-s SEEDS] [-o OUTDIR]
#
# BINARY defaults to build/release/app/latchkey (fast) and falls back to build/dev.
set -euo pipefail
cd "$(dirname "$0")/../.."

binary=build/release/app/latchkey
[[ -x $binary ]] || binary=build/dev/app/latchkey
modes="0 1 2 3 4"
seeds=20
out=$(mktemp -d /tmp/latchkey-autoplay-table-XXXXXX)
while getopts "b:m:s:o:" flag; do
    case $flag in
        b) binary=$OPTARG ;;
        m) modes=$OPTARG ;;
        s) seeds=$OPTARG ;;
        o) out=$OPTARG; mkdir -p "$out" ;;
        *) echo "usage: $0 [-b BINARY] [-m MODES] [-s SEEDS] [-o OUTDIR]" >&2; exit 2 ;;
    esac
done
[[ -x $binary ]] || { echo "no game binary at $binary: build the release preset first" >&2; exit 2; }
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

names=(Practice Easy Classic High Hard)
echo "| mode | escaped | outcomes (seed: how it ended) |"
echo "| --- | --- | --- |"
for mode in $modes; do
    escaped=0
    outcomes=""
    for seed in $(seq 1 "$seeds"); do
        game="$out/mode$mode-seed$seed"
        mkdir -p "$game"
        printf 'latchkey-preferences 1\ni\tGameMode\t%s\ni\tTutorialCompleted\t1\n' "$mode" >"$game/prefs"
        line=$("$binary" --headless --autoplay --seed "$seed" --prefs "$game/prefs" \
            --replay "$game/replay.input" --log "$game/log.txt" 2>/dev/null | tail -n 1 || true)
        echo "$line" >"$game/outcome.txt"
        if [[ $line == escaped* ]]; then
            escaped=$((escaped + 1))
            rm -f "$game/log.txt"
        fi
        outcomes+="$seed: ${line%%:*}; "
    done
    echo "| ${names[$mode]} | $escaped of $seeds | ${outcomes%; } |"
done
echo
echo "Games, replays and logs: $out" >&2
