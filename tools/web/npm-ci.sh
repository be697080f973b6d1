#!/usr/bin/env bash
# Installs the pinned browser-driving packages into tools/web/node_modules when they are missing
# or older than package-lock.json.
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
stamp="$web/node_modules/.package-lock.json"
if [ ! -f "$stamp" ] || [ "$web/package-lock.json" -nt "$stamp" ]; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
