#!/usr/bin/env bash
# Runs every fuzz target of a VELLAMOR_FUZZ build folder for the given number of
# seconds each, one after the other: tools/run-fuzz.sh BUILD_DIR SECONDS [NAME...]
# Each target starts from its seed corpus in the repository and keeps what it
# finds in BUILD_DIR/fuzz/NAME/corpus (the repository's corpus is not changed);
# a crash, leak or sanitizer report leaves its input in BUILD_DIR/fuzz/NAME/
# and makes the script fail. The last lines of each run are printed.
set -uo pipefail
build=${1:?usage: run-fuzz.sh BUILD_DIR SECONDS [NAME...]}
seconds=${2:?usage: run-fuzz.sh BUILD_DIR SECONDS [NAME...]}
shift 2
only=("$@")
list="$build/fuzz_targets.txt"
[ -s "$list" ] || { echo "no fuzz targets listed in $list" >&2; exit 2; }
failed=()
while read -r name corpus; do
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  work="$build/fuzz/$name"
  mkdir -p "$work/corpus"
  echo "== $name: $seconds s"
  # -rss_limit_mb: the readers must stay far below it; -timeout: one input, seconds.
  if "$build/tests/$name" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
       -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$corpus" \
       >"$work/log.txt" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$work/log.txt"
  else
    tail -n 40 "$work/log.txt"
    failed+=("$name")
  fi
done <"$list"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]} (inputs in $build/fuzz/NAME/)" >&2
  exit 1
fi
echo "no findings"
