# The test session manager (xsmp/xsmp_manager.cpp) for end-to-end tests:
# source after lib.sh. sm_start runs it and exports SESSION_MANAGER, so a
# program started afterwards registers with it; sm_send gives it a command
# and sm_wait waits for an event line.
SM_BINARY=${DAIXI_XSMP_MANAGER:-$(dirname "$BINARY")/../../tests/e2e/xsmp/daixi_xsmp_manager}
[ -x "$SM_BINARY" ] || fail "no test session manager at $SM_BINARY (built with the tests)"
SM_LOG=$(mktemp)
SM_DIR=$(mktemp -d)
SM_PID=

sm_start() {
  mkfifo "$SM_DIR/in"
  "$SM_BINARY" <"$SM_DIR/in" >"$SM_LOG" 2>&1 &
  SM_PID=$!
  exec {SM_FD}>"$SM_DIR/in"
  for _ in $(seq 50); do grep -q '^listening ' "$SM_LOG" && break; sleep 0.1; done
  SESSION_MANAGER=$(sed -n 's/^listening //p' "$SM_LOG")
  [ -n "$SESSION_MANAGER" ] || fail "the test session manager did not start: $(cat "$SM_LOG")"
  export SESSION_MANAGER
}

sm_stop() {
  [ -n "$SM_PID" ] || return 0
  echo quit >&"$SM_FD" 2>/dev/null || true
  exec {SM_FD}>&-
  wait "$SM_PID" 2>/dev/null || true
  SM_PID=
}

# Lines the manager has written since mark was called: sm_mark; ...; sm_events.
sm_mark() { SM_FROM=$(($(wc -l <"$SM_LOG") + 1)); }
sm_events() { tail -n +"${SM_FROM:-1}" "$SM_LOG"; }
sm_send() { sm_mark; echo "$*" >&"$SM_FD"; }

# Waits (up to 10 s) for an event line matching a regular expression since
# the last mark.
sm_wait() { # regex, description
  for _ in $(seq 100); do sm_events | grep -qE "$1" && return 0; sleep 0.1; done
  fail "the session manager saw no $2; it saw: $(sm_events | tr '\n' ' ')"
}

trap 'sm_stop; stop_all' EXIT
