#!/usr/bin/env bash
# Starts the built player. Once the collection tool can make the demo
# collection, it is made when missing and mapped as the disc in drive d.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$here/build}
exec "$build_dir/app/mp3player"
