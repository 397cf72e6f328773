#!/usr/bin/env bash
# Builds the Linux release and runs the example host application on the headless native layer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset linux-release >/dev/null
cmake --build --preset linux-release -j "$(nproc)" --target vestrol_example
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
VESTROL_CONFIG_DIR="$tmp/config" VESTROL_TEMP_DIR="$tmp/temp" build/linux-release/bin/vestrol_example "$@"
