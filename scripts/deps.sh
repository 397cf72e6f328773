#!/usr/bin/env bash
# Installs the Debian packages the build needs; as a non-root user prints the command instead.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-dev googletest libgtest-dev libbenchmark-dev
          g++-mingw-w64-x86-64-posix wine wine64
          nlohmann-json3-dev libtinyxml2-dev zlib1g-dev libpng-dev libjpeg-dev
          libfreetype-dev fonts-dejavu-core pkgconf libssl-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi
