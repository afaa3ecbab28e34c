#!/bin/sh
# Prints the titles of the program's windows as the window system shows them,
# on a 640 × 480 screen (with any box that is open after 4 seconds),
# and fails when a title carries anything the program did not write.
# Usage: tools/window-titles.sh [BUILD_DIR]   (needs xvfb-run and xwininfo)
set -eu
build=${1:-build}
prog="$build/bin/vellamor"
[ -x "$prog" ] || { echo "no $prog: build first" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/run.sh" <<INNER
#!/bin/sh
HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" "$prog" >/dev/null 2>&1 &
pid=\$!
sleep 4
xwininfo -root -tree | sed -n 's/^ *0x[0-9a-f]* "\(.*\)": .*/\1/p' | grep -v -e '^Vellamor 2003\$' -e '^Qt Selection Owner' | sort -u
kill \$pid
INNER
chmod +x "$tmp/run.sh"
mkdir -p "$tmp/home" "$tmp/data"
titles=$(xvfb-run -a -s "-screen 0 640x480x24" "$tmp/run.sh")
echo "$titles"
if echo "$titles" | grep -q ' — '; then
    echo "FAIL: a title carries a suffix the program did not write" >&2
    exit 1
fi
