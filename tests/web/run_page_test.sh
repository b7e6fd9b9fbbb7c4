#!/usr/bin/env sh
# Runs one page test under node; skips it (exit status 77) when playwright-core could not be
# installed because the npm registry was out of reach (see npm_install.sh).
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "skipped: playwright-core is not installed (the npm registry could not be reached)" >&2
  exit 77
fi
exec node "$1"
