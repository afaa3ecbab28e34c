#!/bin/sh
# How often the idle program wakes up: the context switches of all its threads
# (voluntary and not) and its CPU time over SECONDS (30) seconds, under xvfb,
# with a game in play, with no game in play, and with the window minimised
# (VELLAMOR_BENCH=idle, idle-nogame, idle-minimised). A sleeping program stays
# near 0 wake-ups a second; the game clock alone adds one.
# Usage: tools/idle-wakeups.sh [BUILD_DIR] [SECONDS]
set -eu
build=${1:-build}
seconds=${2:-30}
prog="$(cd "$(dirname "$build/bin/vellamor")" && pwd)/vellamor"
[ -x "$prog" ] || { echo "no $prog: build first" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/measure.sh" <<'INNER'
#!/bin/sh
# $1 program, $2 seconds: runs it, lets it settle 5 s, then counts.
"$1" >/dev/null 2>&1 &
pid=$!
switches() {
    cat /proc/$pid/task/*/status 2>/dev/null |
        awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'
}
ticks() { awk '{ print $14 + $15 }' /proc/$pid/stat; }
sleep 5
s0=$(switches); t0=$(ticks); threads=$(ls /proc/$pid/task | wc -l)
sleep "$2"
s1=$(switches); t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v s="$((s1 - s0))" -v t="$((t1 - t0))" -v n="$2" -v hz="$hz" -v th="$threads" \
    'BEGIN { printf "wakeups_per_s=%.2f cpu_percent=%.3f threads=%d\n", s / n, 100 * t / hz / n, th }'
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
INNER
chmod +x "$tmp/measure.sh"

for mode in idle idle-nogame idle-minimised; do
    mkdir -p "$tmp/$mode/home" "$tmp/$mode/data"
    printf '%-15s ' "$mode"
    HOME="$tmp/$mode/home" XDG_DATA_HOME="$tmp/$mode/data" XDG_RUNTIME_DIR="$tmp/$mode" \
        VELLAMOR_BENCH=$mode VELLAMOR_BENCH_SECONDS=$((seconds + 30)) \
        xvfb-run -a -s "-screen 0 1280x800x24" "$tmp/measure.sh" "$prog" "$seconds"
done
