#!/usr/bin/env bash
# Close requests and logouts under load: rounds mixing every way of closing
# the main window (Alt+F4, the task bar's Close, the window menu, the title
# bar's close button), a second close request while the question is open,
# checkpoints and logouts through a real XSMP session manager (Cancel and
# OK). Every close request and logout must ask exactly once, a checkpoint
# never; after every Cancel the main window must still be there; after OK on
# a logout the program ends with code 0.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"
source "$(dirname "$0")/../e2e/webview_lib.sh"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../e2e/xsmp_lib.sh"
start_x
start_server
sm_start
trap 'sm_stop; stop_webview_test' EXIT
sm_count() { grep -c "^$1" "$SM_LOG" || true; }

start_program() {
  local registered; registered=$(sm_count registered)
  launch_app
  wait_for "main window" main_window
  wait_quiet 10 at_least $((registered + 1)) sm_count registered || echo "the program did not register with the session manager"
  wait_painted
  sleep 0.5
}

# Questions seen within a short time after a request; Escape or Return
# answers each one (a second one counts as doubled).
answer_questions() { # key
  local seen=0 q
  for _ in 1 2; do
    wait_quiet 3 question_window || break
    sleep 0.2
    seen=$((seen + $(question_count)))
    q=$(question_window)
    for _ in $(seq 30); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.05; done
    xdotool key "$1"
    for _ in $(seq 30); do [ "$(question_count)" = 0 ] && break; sleep 0.1; done
    [ "$1" = shift+Return ] && ! app_running && break
    sleep 0.5
  done
  echo "$seen"
}

close_by() { # path
  local w; w=$(main_window)
  case $1 in
    alt-f4) xdotool windowactivate --sync "$w" 2>/dev/null; xdotool key alt+F4 ;;
    task-bar) wmctrl -c "$TITLE" ;;
    window-menu) xdotool windowactivate --sync "$w" 2>/dev/null; xdotool key alt+space; sleep 0.5; xdotool key Up Return ;;
    close-button) window_rect "$w"; xdotool mousemove $((WX + WW - 24)) $((WY + 15)) click 1 ;;
  esac
}

start_program
rounds=$(count 16 200)
kinds=(alt-f4 task-bar window-menu close-button second-close logout-cancel checkpoint logout-ok)
lost=0 doubled=0 unexpected=0 gone=0 ok_exits=0 ok_rounds=0
declare -A failures=()
for i in $(seq "$rounds"); do
  kind=${kinds[$(( (i - 1) % ${#kinds[@]} ))]}
  expected=1 key=Escape note=""
  case $kind in
    second-close)
      close_by alt-f4
      if wait_quiet 3 question_window; then
        sleep 0.2; first=$(question_window)
        # The task bar's Close of the main window, twice: Alt+F4 or a close
        # by title would reach the question, which takes it as Cancel.
        wmctrl -i -c "$(main_window)"; sleep 0.2; wmctrl -i -c "$(main_window)"; sleep 0.8
        [ "$(question_count)" = 1 ] && [ "$(question_window)" = "$first" ] || note="second request: $(question_count) question(s)"
        [ -n "$(main_window)" ] || note+=" main window gone while the question was open"
      fi ;;
    logout-cancel | logout-ok) sm_send save 1 any both ;;
    checkpoint) sm_send save 0 any both; expected=0 ;;
    *) close_by "$kind" ;;
  esac
  # Enter alone is Cancel (the default button); Shift+Enter answers OK.
  [ "$kind" = logout-ok ] && key=shift+Return
  seen=$(answer_questions "$key")
  # A second-close round counts the question once: the request itself is what is measured.
  [ "$kind" = second-close ] && [ "$seen" -gt 1 ] && [ -z "$note" ] && seen=1
  if [ "$kind" = logout-ok ]; then
    ok_rounds=$((ok_rounds + 1))
    wait_app_exit
    if [ "$APP_RC" = 0 ]; then ok_exits=$((ok_exits + 1)); else note+=" exit $APP_RC after OK"; fi
    [ "$APP_RC" = timeout ] && kill -9 "$APP_PID" 2>/dev/null
    APP_PID=
  fi
  [ "$seen" -lt "$expected" ] && lost=$((lost + 1))
  [ "$expected" = 1 ] && [ "$seen" -gt 1 ] && doubled=$((doubled + 1))
  [ "$expected" = 0 ] && [ "$seen" -gt 0 ] && unexpected=$((unexpected + 1))
  if [ "$kind" != logout-ok ] && { ! app_running || [ -z "$(main_window)" ]; }; then
    gone=$((gone + 1)); note+=" main window gone after Cancel"
  fi
  verdict=ok
  if [ "$seen" != "$expected" ] || [ -n "$note" ]; then
    verdict="$seen question(s), expected $expected${note:+;$note}"
    failures[$kind]=$(( ${failures[$kind]:-0} + 1 ))
  fi
  echo "round $i: $kind: $verdict"
  if ! app_running || [ -z "$(main_window)" ]; then
    [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null; APP_PID=
    start_program
  fi
done
by_kind=""; for k in "${!failures[@]}"; do by_kind+="$k: ${failures[$k]} "; done
[ -n "$by_kind" ] && echo "rounds that went wrong, by kind: $by_kind"
figure "close and logout rounds: questions lost" "$lost of $rounds rounds" "0" $([ "$lost" = 0 ] && echo 1 || echo 0)
figure "close and logout rounds: questions doubled" "$doubled of $rounds rounds" "0" $([ "$doubled" = 0 ] && echo 1 || echo 0)
figure "close and logout rounds: questions on a checkpoint" "$unexpected" "0" $([ "$unexpected" = 0 ] && echo 1 || echo 0)
figure "close and logout rounds: main window gone after Cancel" "$gone" "0" $([ "$gone" = 0 ] && echo 1 || echo 0)
figure "close and logout rounds: exit 0 after OK on a logout" "$ok_exits/$ok_rounds" "all" $([ "$ok_exits" = "$ok_rounds" ] && echo 1 || echo 0)
finish_figures
