#!/bin/sh
# Writes the stage at each of the ocean's nine events, at 1920 x 1080 and at
# 2400 x 1080, into a folder (default /tmp/ocean-snapshots), from a build's
# ocean test program (default build/).
#   tests/ocean/snapshots.sh [FOLDER] [BUILD]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/ocean-snapshots}
build=${2:-$here/build}
mkdir -p "$out"
SHAPEWALK_SNAPSHOTS=$out "$build/tests/test_ocean" --gtest_filter='OceanSnapshots.*'
ls "$out"
