#!/usr/bin/env bash
# SIGTERM at any moment: the program is started again and again and sent
# SIGTERM after a seeded random delay of 0-5 s. Every time it must exit with
# code 0, leave no process of its tree behind 1 s after it ended, and print
# no crash text.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"
source "$(dirname "$0")/../e2e/webview_lib.sh"
source "$(dirname "$0")/lib.sh"
start_x
start_server
launches=$(count 6 50)
crash_pattern='Received signal|Segmentation|Aborted|core dumped|Check failed|FATAL|stack trace|terminate called|ASSERT'
exit0=0 clean=0 quiet=0 slowest=0
for i in $(seq "$launches"); do
  rand_below 5001; delay=$REPLY
  launch_app
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  start=$(date +%s%N)
  seen=$(tree_snapshot)
  kill -TERM "$APP_PID" 2>/dev/null || true
  rc=timeout
  # Every process the tree had while it ended counts, even one made late.
  for _ in $(seq 200); do
    app_running || { rc=0; break; }
    seen+=" $(tree_snapshot $(descendants "$APP_PID"))"
    sleep 0.05
  done
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ "$rc" = 0 ]; then wait "$APP_PID" || rc=$?; else kill -9 "$APP_PID" 2>/dev/null || true; fi
  APP_PID=
  sleep 1
  # shellcheck disable=SC2086 # one snapshot entry a word
  left=$(still_there $(echo $seen | tr ' ' '\n' | sort -u) | tr '\n' ',' | sed 's/,$//')
  crash=$(grep -aE "$crash_pattern" "$APP_LOG" | head -2 | tr '\n' ' ' || true)
  [ "$rc" = 0 ] && exit0=$((exit0 + 1))
  [ -z "$left" ] && clean=$((clean + 1))
  [ -z "$crash" ] && quiet=$((quiet + 1))
  [ "$took" -gt "$slowest" ] && slowest=$took
  echo "launch $i: SIGTERM after ${delay} ms, exit $rc in ${took} ms, left 1 s later: ${left:-none}${crash:+, stderr: $crash}"
  # Whatever was left is ended here, so the next launch starts clean.
  for p in $(tree_pids); do kill -9 "$p" 2>/dev/null || true; done
done
figure "SIGTERM: exit code 0" "$exit0/$launches (slowest exit ${slowest} ms)" "all" $([ "$exit0" = "$launches" ] && echo 1 || echo 0)
figure "SIGTERM: no process left 1 s after the end" "$clean/$launches" "all" $([ "$clean" = "$launches" ] && echo 1 || echo 0)
figure "SIGTERM: no crash text on stderr" "$quiet/$launches" "all" $([ "$quiet" = "$launches" ] && echo 1 || echo 0)
finish_figures
