#!/usr/bin/env bash
# Server faults: the sales application's server (the fixture server as the
# engine's proxy) misbehaves: it hangs, resets the connection, answers 500
# with a body of random bytes, sends a 50 MB page, redirects 10,000 times,
# or goes down and comes back. Throughout, the window must answer: the
# question opens within 1 s of Alt+F4 and closes within 1 s of Escape, the
# clock ticks, and nothing crashes.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"
source "$(dirname "$0")/../e2e/webview_lib.sh"
source "$(dirname "$0")/lib.sh"
start_x
probes=$(count 1 5)
redirects=$(count 500 10000)
crash_pattern='Received signal|Segmentation|Aborted|core dumped|Check failed|FATAL|terminate called'
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Milliseconds until the command prints something other than empty or 0
# (5000 if it never does).
time_until() {
  local start; start=$(now_ms)
  while [ $(( $(now_ms) - start )) -lt 5000 ]; do
    out=$("$@" 2>/dev/null || true)
    [ -n "$out" ] && [ "$out" != 0 ] && { echo $(( $(now_ms) - start )); return; }
    sleep 0.02
  done
  echo 5000
}
no_question() { [ "$(question_count)" = 0 ] && echo 1; }

# The clock panel of the status bar, as a checksum of its pixels.
clock_sum() {
  client_area "$(main_window)"
  import -window root -crop "$((WIDTH - 650))x20+$((X + 650))+$((Y + HEIGHT - 23))" rgb:- 2>/dev/null | md5sum
}

# One probe: the question's opening and closing times, and whether the clock
# moved within 1.2 s. Prints "open_ms close_ms ticked(1/0)".
probe() {
  local main open close a b
  main=$(main_window)
  xdotool windowactivate "$main" 2>/dev/null || true
  sleep 0.2
  a=$(clock_sum)
  xdotool key alt+F4
  open=$(time_until question_window)
  local q; q=$(question_window)
  for _ in $(seq 20); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.05; done
  xdotool key Escape
  close=$(time_until no_question)
  sleep 1.2
  b=$(clock_sum)
  echo "$open $close $([ "$a" != "$b" ] && echo 1 || echo 0)"
}

worst_open=0 worst_close=0 missed_ticks=0 crashes=0 answered=0 total=0
run_fault() { # name, landing path ('' for none), action during the fault
  local name=$1 landing=$2 action=${3:-}
  if [ -n "$landing" ]; then start_server --landing "$landing"; else start_server; fi
  launch_app
  wait_for "main window" main_window
  sleep 2
  [ -n "$action" ] && $action
  shot "fault-${name// /-}" >/dev/null
  local results=""
  for _ in $(seq "$probes"); do
    read -r open close ticked < <(probe)
    total=$((total + 1))
    [ "$open" -gt "$worst_open" ] && worst_open=$open
    [ "$close" -gt "$worst_close" ] && worst_close=$close
    [ "$ticked" = 1 ] || missed_ticks=$((missed_ticks + 1))
    [ "$open" -le 1000 ] && [ "$close" -le 1000 ] && [ "$ticked" = 1 ] && answered=$((answered + 1))
    results+=" question ${open}/${close} ms, clock $([ "$ticked" = 1 ] && echo ticked || echo STILL);"
  done
  local alive=yes crash
  app_running || { alive=no; crashes=$((crashes + 1)); }
  crash=$(grep -aE "$crash_pattern" "$APP_LOG" | head -1 || true)
  [ -n "$crash" ] && [ $alive = yes ] && crashes=$((crashes + 1))
  echo "$name:$results program alive: $alive${crash:+, stderr: $crash}; requests: $(requests GET "$(echo "${landing:-$START_PATH}" | sed 's/?.*//')" 2>/dev/null || echo ?)"
  [ $alive = yes ] && kill -TERM "$APP_PID" 2>/dev/null
  wait_app_exit
  stop_server
}

# Down, then up: the page is reloaded while the server is gone, then again
# once it is back on the same port.
back_after_up=no
down_then_up() {
  local port=$SERVER_PORT paints
  wait_quiet 20 beacons event=paint page="$START_PATH" || true
  stop_server
  focus_main; xdotool key F5; sleep 1.5
  paints=$(beacons event=paint page="$START_PATH")
  PORT=$port start_server
  focus_main; xdotool key F5
  wait_quiet 15 at_least $((paints + 1)) beacons event=paint page="$START_PATH" && back_after_up=yes
}

run_fault "hang" /clothing/fault/hang
run_fault "connection reset" /clothing/fault/reset
run_fault "500 with garbage body" /clothing/fault/garbage
run_fault "50 MB page" /clothing/fault/big
run_fault "$redirects redirects" "/clothing/fault/redirect?n=$redirects"
run_fault "server down then up" "" down_then_up

figure "server faults: window answers within 1 s (question opens and closes, clock ticks)" "$answered/$total probes (slowest question ${worst_open} ms open, ${worst_close} ms close; clock still $missed_ticks times)" "all" $([ "$answered" = "$total" ] && echo 1 || echo 0)
figure "server faults: page back with F5 once the server is up again" "$back_after_up" "yes" $([ "$back_after_up" = yes ] && echo 1 || echo 0)
figure "server faults: crashes" "$crashes in 6 faults" "0" $([ "$crashes" = 0 ] && echo 1 || echo 0)
finish_figures
