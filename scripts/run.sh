#!/usr/bin/env bash
# Installs what is missing, builds, and starts the trainer, or the tool
# named as the argument: vdiccnv, vrndiccat or vrndictest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
program=${1:-vrnqx32}
case "$program" in
  vrnqx32|vdiccnv|vrndiccat|vrndictest) ;;
  *) echo "usage: $0 [vrnqx32|vdiccnv|vrndiccat|vrndictest]" >&2; exit 2 ;;
esac
exec "build/bin/$program"
