#!/usr/bin/env bash
# Plays autoplay games over every mode and item layout and prints how each fared, as Markdown
# tables for docs/autoplay.md. A seed draws the layout, so seeds 1, 2, ... are played until each
# layout has its games (or ten times as many seeds are played); each game runs headless from the game's start in a
# folder of its own, with the tutorial marked done, and keeps its replay, log and outcome there;
# given the folder of an earlier run (-o), the games already played there are kept.
#
#   tools/autoplay/table.sh [-b BINARY] [-m "0 1 2 3 4"] [-n GAMES] [-j JOBS] [-o OUTDIR]
#
# GAMES per mode and layout defaults to 20, JOBS (games at once) to 6. BINARY defaults to
# build/release/app/latchkey (fast) and falls back to build/dev.
set -euo pipefail
cd "$(dirname "$0")/../.."

binary=build/release/app/latchkey
[[ -x $binary ]] || binary=build/dev/app/latchkey
modes="0 1 2 3 4"
games=20
jobs=6
out=""
while getopts "b:m:n:j:o:" flag; do
    case $flag in
        b) binary=$OPTARG ;;
        m) modes=$OPTARG ;;
        n) games=$OPTARG ;;
        j) jobs=$OPTARG ;;
        o) out=$OPTARG; mkdir -p "$out" ;;
        *) echo "usage: $0 [-b BINARY] [-m MODES] [-n GAMES] [-j JOBS] [-o OUTDIR]" >&2; exit 2 ;;
    esac
done
[[ -n $out ]] || out=$(mktemp -d /tmp/latchkey-autoplay-table-XXXXXX)
[[ -x $binary ]] || { echo "no game binary at $binary: build the release preset first" >&2; exit 2; }
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export binary out

# One game: its folder holds prefs, replay, log, the outcome line and the layout it drew.
play() {
    local mode=$1 seed=$2 game="$out/mode$1-seed$2"
    # A game already played in this folder (an earlier run cut short) is kept.
    [[ -s $game/outcome.txt && -s $game/layout.txt ]] && return 0
    mkdir -p "$game"
    printf 'latchkey-preferences 1\ni\tGameMode\t%s\ni\tTutorialCompleted\t1\n' "$mode" >"$game/prefs"
    "$binary" --headless --autoplay --seed "$seed" --prefs "$game/prefs" --replay "$game/replay.input" \
        --log "$game/log.txt" 2>/dev/null | tail -n 1 >"$game/outcome.txt" || true
    grep -o -m 1 'Order [0-9]* selected' "$game/log.txt" | grep -o '[0-9]*' >"$game/layout.txt" || echo "?" >"$game/layout.txt"
    [[ $(cat "$game/outcome.txt") == escaped* ]] && rm -f "$game/log.txt"
    return 0
}
export -f play

# Whether every layout has its games among the seeds below $2 of mode $1.
enough() {
    local layout drawn
    drawn=$(for seed in $(seq 1 $(($2 - 1))); do cat "$out/mode$1-seed$seed/layout.txt"; done)
    for layout in 1 2 3 4; do
        [[ $(grep -c "^$layout$" <<<"$drawn") -ge $games ]] || return 1
    done
}

# Seeds in batches until every layout has its games (or ten times a layout's games are played).
declare -A seeds
for mode in $modes; do
    next=1
    until [[ $next -gt 1 ]] && enough "$mode" "$next" || [[ $next -gt $((games * 10)) ]]; do
        seq "$next" $((next + jobs * 2 - 1)) | sed "s/^/$mode /" | xargs -P "$jobs" -L 1 bash -c 'play $0 $1'
        next=$((next + jobs * 2))
    done
    seeds[$mode]=$((next - 1))
done

names=(Practice Easy Classic High Hard)
echo "| mode | layout 1 | layout 2 | layout 3 | layout 4 | all |"
echo "| --- | --- | --- | --- | --- | --- |"
declare -A chosen
for mode in $modes; do
    row="| ${names[$mode]} |"
    total=0 escapedAll=0
    chosen[$mode]=""
    for layout in 1 2 3 4; do
        played=0 escaped=0
        for seed in $(seq 1 "${seeds[$mode]}"); do
            game="$out/mode$mode-seed$seed"
            [[ $(cat "$game/layout.txt") == "$layout" ]] || continue
            played=$((played + 1))
            chosen[$mode]+=" $game/outcome.txt"
            [[ $(cat "$game/outcome.txt") == escaped* ]] && escaped=$((escaped + 1))
            [[ $played -ge $games ]] && break
        done
        row+=" $escaped of $played |"
        total=$((total + played)) escapedAll=$((escapedAll + escaped))
    done
    echo "$row $escapedAll of $total |"
done
echo
echo "| mode | how the games that did not escape ended (count) |"
echo "| --- | --- |"
for mode in $modes; do
    # shellcheck disable=SC2086
    ends=$({ cat ${chosen[$mode]} | grep -v '^escaped' || true; } | sed 's/:.*//' | sort | uniq -c |
        sort -rn | awk '{n=$1; $1=""; printf "%s%s (%d)", (NR>1?"; ":""), substr($0,2), n}')
    echo "| ${names[$mode]} | ${ends:-none} |"
done
echo
echo "Games, replays and logs: $out" >&2
