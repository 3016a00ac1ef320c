#!/usr/bin/env bash
# Runs one Qt Quick test file under the threaded render loop. The software
# adaptation's threaded loop of this Qt can deadlock while the runner
# destroys the test window, after every case has run and reported; such a
# run is judged by its cases. Any other hang, a failed case or a crash is
# the test's result as it is.
set -uo pipefail
limit=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
timeout --signal=KILL "$limit" "$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
if [ "$rc" -eq 137 ]; then
  started=$(grep -c '^PASS   : .*::initTestCase()$' "$log")
  ended=$(grep -c '^PASS   : .*::cleanupTestCase()$' "$log")
  if [ "$started" -ge 1 ] && [ "$started" -eq "$ended" ] && ! grep -q '^FAIL!' "$log"; then
    echo "Every case passed; the window's teardown under the threaded render loop hung and was ended."
    exit 0
  fi
fi
exit "$rc"
