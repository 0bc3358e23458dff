#!/usr/bin/env bash
# A second launch while the program runs brings the running window to the
# front (restored from minimised) and exits 0 without touching the engine's
# profile; the running program goes on. After a crash the socket it leaves
# behind does not stop the next launch from starting normally.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
start_x
start_app
w=$(main_window)
first=$APP_PID

hidden() { xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }

# Runs a second launch under strace; sets SECOND_RC, SECOND_MS and TRACE.
launch_again() {
  TRACE=$(mktemp)
  local t0; t0=$(date +%s%N)
  SECOND_RC=0
  timeout 30 strace -f -qq -e trace=%file -o "$TRACE" "$BINARY" >>"$APP_LOG" 2>&1 || SECOND_RC=$?
  SECOND_MS=$((($(date +%s%N) - t0) / 1000000))
}

xdotool windowminimize --sync "$w"
for _ in $(seq 30); do hidden && break; sleep 0.1; done
hidden || fail "the main window did not minimise"

launch_again
[ "$SECOND_RC" = 0 ] || fail "the second launch ended with $SECOND_RC"
! grep -q 'QtWebEngine' "$TRACE" || fail "the second launch touched the engine profile: $(grep -m3 QtWebEngine "$TRACE")"
for _ in $(seq 30); do hidden || break; sleep 0.1; done
! hidden || fail "the running window stayed minimised"
xwininfo -id "$w" | grep -q IsViewable || fail "the running window is not on screen"
for _ in $(seq 30); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ] || fail "the running window is not the active window"
xprop -id "$w" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "the window came back not maximised"
[ "$(windows_named)" = 1 ] || fail "$(windows_named) windows after the second launch"
app_running || fail "the running program ended"
shot second-launch
pass "a second launch brings the minimised window back to the front and exits 0 in ${SECOND_MS} ms, profile untouched"

# With the question open the question comes forward; nothing else changes.
open_question
q=$(question_window)
launch_again
[ "$SECOND_RC" = 0 ] || fail "the second launch with the question open ended with $SECOND_RC"
sleep 0.5
[ "$(question_count)" = 1 ] && [ "$(question_window)" = "$q" ] || fail "the question did not stay"
for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.1; done
xdotool key Escape
for _ in $(seq 30); do [ "$(question_count)" = 0 ] && break; sleep 0.1; done
app_running || fail "the running program ended"
pass "with the question open a second launch leaves the question as it was"

# A crash leaves the socket behind; the next launch still starts.
socket=$(find "$XDG_RUNTIME_DIR" -name 'daixi-shell-*.socket' | head -1)
[ -S "$socket" ] || fail "no socket of the running program in the runtime directory"
kill -9 "$first"; wait "$first" 2>/dev/null || true
APP_PID=
for _ in $(seq 50); do [ -z "$(main_window)" ] && break; sleep 0.1; done
[ -S "$socket" ] || fail "the crash took the socket away; nothing to check"
start_app
w=$(main_window)
app_running || fail "the launch after a crash did not stay up"
launch_again
[ "$SECOND_RC" = 0 ] || fail "a launch after the restart ended with $SECOND_RC"
[ "$(windows_named)" = 1 ] || fail "$(windows_named) windows"
app_running || fail "the restarted program ended"
pass "after a crash the next launch starts normally and later launches hand over to it"
