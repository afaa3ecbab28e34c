#!/usr/bin/env bash
# Installs the Debian packages listed in tools/packages.txt that are not installed yet.
# Runs apt-get directly as root, through sudo otherwise. Quiet when nothing is missing.
# A package with a second word belongs to that group and is installed only when the
# group is named: `tools/install-deps.sh fuzz`.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
group=${1:-}
missing=()
while read -r pkg pkggroup _; do
  case "$pkg" in ""|\#*) continue ;; esac
  [ -n "${pkggroup:-}" ] && [ "$pkggroup" != "$group" ] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done < "$here/packages.txt"
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: packages ${missing[*]} are missing and neither root nor sudo is available" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
