#!/usr/bin/env bash
# Question soak: Alt+F4, the question, Escape, again and again on the real
# program. Every cycle must show exactly one question (none lost, none
# doubled) that Escape closes; no X window of the program may be left over
# after a cycle (a widget left behind keeps its native window); the memory of
# the process tree at the last cycle must lie within 5 MiB of cycle 100:
# its anonymous memory, which other programs on the machine do not move (PSS
# is printed beside it).
source "${DAIXI_E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"
source "$(dirname "$0")/../e2e/webview_lib.sh"
source "$(dirname "$0")/lib.sh"
start_x
start_server
launch_app
wait_for "main window" main_window
wait_painted
sleep 1
cycles=$(count 110 2000)
# Every X window of the program's connection, mapped or not.
x_windows() { xwininfo -root -tree 2>/dev/null | grep -c '"daixi-shell": ("daixi-shell"' || true; }
main=$(main_window)
baseline=$(x_windows)
lost=0 doubled=0 stuck=0 leftover=0 pss100=0 anon100=0 start=$(date +%s%N)
for i in $(seq "$cycles"); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] || xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key alt+F4
  wait_quiet 5 question_window || true
  sleep 0.15
  n=$(question_count)
  if [ "$n" = 0 ]; then lost=$((lost + 1)); echo "cycle $i: no question"; continue; fi
  [ "$n" -gt 1 ] && { doubled=$((doubled + 1)); echo "cycle $i: $n questions"; }
  q=$(question_window)
  for _ in $(seq 30); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.05; done
  xdotool key Escape
  for _ in $(seq 50); do [ "$(question_count)" = 0 ] && break; sleep 0.1; done
  [ "$(question_count)" = 0 ] || { stuck=$((stuck + 1)); echo "cycle $i: the question stayed after Escape"; xdotool key Escape; }
  app_running || { echo "cycle $i: the program ended"; break; }
  w=$(x_windows)
  [ "$w" -le "$baseline" ] || { leftover=$((leftover + 1)); echo "cycle $i: $w X windows, $baseline before the first"; }
  [ "$i" = 100 ] && { pss100=$(tree_pss_kib); anon100=$(median_of_5 tree_anon_kib); }
  [ $((i % 50)) = 0 ] && echo "cycle $i: anonymous $(( $(tree_anon_kib) / 1024 )) MiB, PSS $(( $(tree_pss_kib) / 1024 )) MiB ($(tree_pss_detail)), $(( ($(date +%s%N) - start) / 1000000 / i )) ms a cycle"
done
pss_last=$(tree_pss_kib)
anon_last=$(median_of_5 tree_anon_kib)
growth=$(( (anon_last - anon100) / 1024 ))
figure "question soak: questions lost" "$lost of $cycles cycles" "0" $([ "$lost" = 0 ] && echo 1 || echo 0)
figure "question soak: questions doubled" "$doubled of $cycles cycles" "0" $([ "$doubled" = 0 ] && echo 1 || echo 0)
figure "question soak: Escape closes the question" "$((cycles - stuck))/$cycles" "all" $([ "$stuck" = 0 ] && echo 1 || echo 0)
figure "question soak: windows left after a cycle" "$leftover" "0" $([ "$leftover" = 0 ] && echo 1 || echo 0)
figure "question soak: anonymous memory, cycle $cycles vs cycle 100" \
  "$((anon_last / 1024)) vs $((anon100 / 1024)) MiB ($growth MiB; PSS $((pss_last / 1024)) vs $((pss100 / 1024)) MiB)" "within 5 MiB" \
  $([ "$growth" -le 5 ] && [ "$growth" -ge -5 ] && echo 1 || echo 0)
app_running || figure "question soak: program alive" "no" "yes" 0
finish_figures
