#!/usr/bin/env bash
# Plays the game demo with the driver on game numbers 1..N of each game and
# counts how the runs ended: won, no move left, and the other ends the driver
# names. Each run is `deal` then `demo MAX` in a fresh driver.
#
#   tools/demo-win-rate.sh [-n N] [-m MAX] [-j JOBS] [-b BUILD_DIR] [GAME_ID...]
#
# Defaults: 1000 deals, MAX 20000 moves, 1 job, build/, games 0 (Klondike) and
# 6 (FreeCell).
set -euo pipefail

deals=1000 max=20000 jobs=1 build=build
while getopts "n:m:j:b:" opt; do
    case $opt in
    n) deals=$OPTARG ;;
    m) max=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) build=$OPTARG ;;
    *) echo "usage: $0 [-n N] [-m MAX] [-j JOBS] [-b BUILD_DIR] [GAME_ID...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- 0 6

cli=$build/bin/vellamor-cli
[ -x "$cli" ] || { echo "$cli not found: run make build first" >&2; exit 1; }
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'deal\ndemo %s\n' "$max" >"$script"
export cli script

for id in "$@"; do
    name=$("$cli" list | awk -F'\t' -v id="$id" '$1 == id { print $2 }')
    start=$(date +%s.%N)
    # One line per deal: the driver's last line, "N moves, won yes|no[, END]".
    seq 1 "$deals" |
        xargs -P "$jobs" -I{} sh -c '"$cli" run --game '"$id"' --number {} "$script" 2>/dev/null | tail -n 1' |
        awk -v name="${name:-game $id}" -v deals="$deals" -v start="$start" '
            { moves += $1
              if ($4 == "yes") end = "won"
              else { end = $0; sub(/^[^,]*, [^,]*, /, "", end); if (end == $0) end = "?" }
              ends[end]++ }
            END {
                printf "%s: won %d of %d deals, %.1f moves a deal\n", name, ends["won"], deals, moves / deals
                for (e in ends) if (e != "won") printf "  %-20s %d\n", e, ends[e]
            }'
    awk -v a="$start" -v b="$(date +%s.%N)" -v n="$deals" 'BEGIN { printf "  %.1f s for %d deals\n", b - a, n }'
done
