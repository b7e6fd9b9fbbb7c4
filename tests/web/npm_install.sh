#!/usr/bin/env sh
# Installs the page tests' one npm package (playwright-core, pinned in package-lock.json).
# npm trusts only the certificates it brings; where an administrator added an authority to the
# system's store (a company proxy, say), npm is told to trust that store too, as curl and apt do.
# A machine that cannot reach the npm registry at all skips the page tests (exit status 77) with
# the reason, instead of failing them; any other failure of npm fails.
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -r /etc/ssl/certs/ca-certificates.crt ]; then
  export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
fi
npm ci --no-audit --no-fund --prefix "$here" && exit 0
if ! npm ping --fetch-retries=1 >/dev/null 2>&1; then
  echo "web tests skipped: the npm registry cannot be reached from this machine, so playwright-core cannot be installed" >&2
  exit 77
fi
exit 1
