#!/usr/bin/env bash
# Builds Keyvora for the web, then runs the browser tests on the built site in headless Chromium
# (served on 127.0.0.1 by the tests themselves). KEYVORA_WEB_SITE names an already built site
# folder and skips the build; CHROMIUM names another browser binary.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
web="$root/tools/web"
bash "$root/tools/setup.sh" --browser
if [ -z "${KEYVORA_WEB_SITE:-}" ]; then
  bash "$web/build.sh"
  export KEYVORA_WEB_SITE="$root/build-web/site"
fi
[ -f "$KEYVORA_WEB_SITE/index.html" ] || { echo "No built site in $KEYVORA_WEB_SITE (bash tools/web/build.sh makes it)" >&2; exit 1; }
bash "$web/npm-ci.sh"
cd "$web"
exec node --test --test-concurrency=1 tests/
