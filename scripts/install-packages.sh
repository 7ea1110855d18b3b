#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet: as root
# directly, otherwise through sudo. Without either it prints the one command to paste.
set -euo pipefail

missing=()
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  {
    echo "Missing Debian packages: ${missing[*]}"
    echo "Install them as root with this command (it asks for the root password), then run this again:"
    echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'"
  } >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
