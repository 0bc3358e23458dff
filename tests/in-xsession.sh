#!/usr/bin/env bash
# Runs a test program on a private X session (scripts/xsession: Xvfb with
# openbox) and returns its exit code.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec {session_out}< <(exec "$root/scripts/xsession")
session=$!
read -r -u "$session_out" display || { echo "no X session came up" >&2; exit 1; }
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@"
rc=$?
kill "$session" 2>/dev/null
wait "$session" 2>/dev/null
exit $rc
