#!/usr/bin/env bash
# Renderer kills: the page's renderer is killed (SIGKILL) again and again at
# a random moment: while the page loads, at idle, while a script dialog is
# open, while the print preview is open. Every time the program must stay
# alive, no window may be left dead (each closes or answers Escape), and F5
# must bring the page back.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"
source "$(dirname "$0")/../e2e/webview_lib.sh"
source "$(dirname "$0")/lib.sh"
PAGE=/clothing/stress
MESSAGE_CAPTION="来自网页的消息"
start_x
start_server --landing "$PAGE"
launch_app
wait_for "main window" main_window
wait_painted "$PAGE"
rounds=$(count 4 100)
moments=(loading idle dialog print)
alive=0 back=0 clean=0 not_opened=0
declare -A per_moment_failed=()
# Top-level windows the window manager lists for the program.
program_windows() { wmctrl -lp 2>/dev/null | awk -v pid="$APP_PID" '$3 == pid' | wc -l; }

# Presses a key in the page; clicks into an empty part of it first when the
# page has not taken the keyboard (its key beacon does not come).
page_key() {
  local keys; keys=$(beacons event=key key="$1")
  xdotool key "$1"
  wait_quiet 2 at_least $((keys + 1)) beacons event=key key="$1" && return 0
  client_area "$(main_window)"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  sleep 0.2
  xdotool key "$1"
}

for i in $(seq "$rounds"); do
  moment=${moments[$(( (i - 1) % 4 ))]}
  rand_below 1000; pause=$REPLY
  paints=$(beacons event=paint page="$PAGE")
  focus_main
  opened=yes
  case $moment in
    loading) xdotool key F5 ;;
    dialog) page_key a && wait_quiet 10 window_named "$MESSAGE_CAPTION" || opened=no ;;
    print) page_key p && wait_quiet 15 window_named "打印预览" || opened=no ;;
  esac
  [ $opened = yes ] || { shot "round-$i-not-opened" >/dev/null; not_opened=$((not_opened + 1)); }
  sleep "0.$(printf '%03d' "$pause")"
  victims=$( (renderers || true) | paste -sd " ")
  [ -n "$victims" ] && kill -9 $victims 2>/dev/null
  sleep 1
  verdict=ok
  if ! app_running; then
    verdict="program ended"
  else
    alive=$((alive + 1))
    # A dialog or preview left open must still answer Escape. A print the
    # kill cut short says so in a message once the print path has given up
    # (up to the page's answer time plus a grace time, several seconds
    # after the kill), so that round watches for it until then.
    settle=$([ "$moment" = print ] && echo 9 || echo 0)
    since=$SECONDS
    for _ in $(seq 20); do
      [ "$(program_windows)" -le 1 ] && [ $((SECONDS - since)) -ge "$settle" ] && break
      [ "$(program_windows)" -gt 1 ] && xdotool key Escape
      sleep 0.7
    done
    if [ "$(program_windows)" -le 1 ] && [ -n "$(main_window)" ]; then
      clean=$((clean + 1))
    else
      shot "round-$i-windows-left" >/dev/null
      verdict="windows left: $(wmctrl -lp | awk -v pid="$APP_PID" '$3 == pid {$1=$2=$3=$4=""; print}' | tr '\n' ';') (see $SHOTS/round-$i-windows-left.png)"
    fi
    focus_main
    xdotool key F5
    came=
    for _ in $(seq 150); do
      [ "$(beacons event=paint page="$PAGE")" -gt "$paints" ] && { came=1; break; }
      sleep 0.1
    done
    if [ -n "$came" ]; then back=$((back + 1)); else verdict+="; page not back after F5"; fi
  fi
  [ "$verdict" = ok ] || per_moment_failed[$moment]=$(( ${per_moment_failed[$moment]:-0} + 1 ))
  echo "round $i: kill while $moment$([ $opened = yes ] || echo " (it did not open: $SHOTS/round-$i-not-opened.png)") (+${pause} ms, renderers: ${victims:-none}): $verdict"
  app_running || { launch_app; wait_for "main window" main_window; wait_painted "$PAGE"; }
done
failed=""; for m in "${!per_moment_failed[@]}"; do failed+="$m: ${per_moment_failed[$m]} "; done
figure "renderer kills: program alive" "$alive/$rounds" "all" $([ "$alive" = "$rounds" ] && echo 1 || echo 0)
figure "renderer kills: no window left dead" "$clean/$rounds" "all" $([ "$clean" = "$rounds" ] && echo 1 || echo 0)
[ "$not_opened" = 0 ] || echo "$not_opened round(s) found the dialog or preview not opened in time"
figure "renderer kills: page back after F5" "$back/$rounds${failed:+ (failed rounds: $failed)}" "all" $([ "$back" = "$rounds" ] && echo 1 || echo 0)
finish_figures
