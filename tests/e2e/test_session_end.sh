#!/usr/bin/env bash
# The end of the session through a real X session manager (the test manager
# in xsmp/, on libSM): a checkpoint asks nothing; a logout asks the question
# once; Cancel refuses the logout in the first interaction and the program
# runs on; a logout while the question is already open is refused and leaves
# the question as it was; OK lets the session end, and after Die the program
# exits 0 without asking again.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${DAIXI_E2E_LIB:-$0}")/xsmp_lib.sh"
start_x
sm_start
start_app
sm_wait '^registered ' "the program registering"
w=$(main_window)

answer() { # key(s) to press on the question
  local q; q=$(question_window)
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.1; done
  xdotool key "$@"
}

for type in both local global; do
  sm_send save 0 any "$type"
  sm_wait '^save-complete' "the end of a checkpoint ($type)"
  sleep 0.3
  [ "$(question_count)" = 0 ] || fail "a checkpoint ($type) asked the question"
  ! sm_events | grep -q interact || fail "a checkpoint ($type) asked to interact: $(sm_events | tr '\n' ' ')"
  sm_events | grep -q '^save-done success=1' || fail "checkpoint ($type) failed: $(sm_events | tr '\n' ' ')"
done
pass "a checkpoint asks nothing"

sm_send save 1 any both
wait_for "the question at logout" question_window
sleep 0.3
[ "$(question_count)" = 1 ] || fail "logout: $(question_count) questions"
answer Escape
sm_wait '^shutdown-cancelled' "the logout cancelled"
[ "$(sm_events | grep -c '^interact-request')" = 1 ] ||
  fail "Cancel took more than one interaction: $(sm_events | tr '\n' ' ')"
sm_events | grep -q '^interact-done cancel=1' || fail "Cancel was not sent with the interaction"
sleep 0.5
[ "$(question_count)" = 0 ] || fail "the question came back after Cancel"
app_running || fail "the program ended after Cancel at logout"
pass "logout asks once; Cancel refuses it in the first interaction; the program runs on"

# A logout while the question is already open (a task bar's Close opened it).
wmctrl -i -c "$w"
wait_for "the question" question_window
sleep 0.3
q=$(question_window)
sm_send save 1 any both
sm_wait '^shutdown-cancelled' "the logout refused while the question is open"
sleep 0.3
[ "$(question_count)" = 1 ] || fail "logout with the question open: $(question_count) questions"
[ "$(question_window)" = "$q" ] || fail "logout with the question open replaced the question"
xwininfo -id "$w" >/dev/null 2>&1 || fail "logout with the question open destroyed the main window"
answer Escape
for _ in $(seq 30); do [ "$(question_count)" = 0 ] && break; sleep 0.1; done
app_running || fail "the program ended"
pass "a logout while the question is open is refused; the question and the main window stay"

sm_send save 1 any both
wait_for "the question at logout" question_window
sleep 0.3
answer Tab Return
sm_wait '^die' "Die after OK"
sm_events | grep -q '^interact-done cancel=0' || fail "OK did not let the logout go on"
wait_app_exit
[ "$APP_RC" = 0 ] || fail "after Die the program ended with $APP_RC (questions open: $(question_count))"
sm_wait '^connection-closed' "the program leaving the session"
pass "OK lets the session end; after Die the program exits 0 without asking again"
sm_stop
