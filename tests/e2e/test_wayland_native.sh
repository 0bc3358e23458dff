#!/usr/bin/env bash
# Natively on Wayland (Qt's platform chosen explicitly), under weston nested
# in a bare X server: restoring through the title bar's button, maximising
# and restoring through the window menu never kill the program; restored, it
# takes its own bounds once the compositor has agreed; it then closes through
# the question with exit code 0. The client's protocol log (WAYLAND_DEBUG)
# shows what was asked and answered, and when the program was told of the
# pointer and keys.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${BASH_SOURCE[0]}")/weston_lib.sh"
start_bare_x
start_weston nested
weston_window() { xdotool search --onlyvisible --classname "^weston-" 2>/dev/null | head -1; }
wait_for "weston's window on $DISPLAY" weston_window
window_rect "$(weston_window)" # the output's origin on the bare screen: WX WY

: >"$APP_LOG"
(export WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
 unset DISPLAY; exec "$BINARY") >"$APP_LOG" 2>&1 &
APP_PID=$!

count() { grep -c "$1" "$APP_LOG" || true; }
# Waits until the log has more lines matching a pattern than it had.
wait_for_more() { # description pattern before
  local i
  for i in $(seq 100); do [ "$(count "$2")" -gt "$3" ] && return 0; sleep 0.1; done
  fail "timed out waiting for $1"
}

# The compositor maximises the window as it maps it; the program is on
# screen at that size once it has drawn a frame of that size.
maximized_configure='xdg_toplevel@[0-9]*\.configure([1-9][0-9]*, [1-9][0-9]*, array'
wait_for_more "the window maximised by the compositor" "$maximized_configure" 0
read -r width height _ <<<"$(grep -o "$maximized_configure" "$APP_LOG" | head -1 | sed 's/.*(//; s/,//g')"
drawn_at() { # width height: prints yes once a buffer of that size was put on screen
  awk -v size="$1, $2," '/create_buffer\(/ && index($0, size) { sub(/.*new id /, ""); sub(/,.*/, ""); ours[$0] = 1 }
    /\.attach\(wl_buffer/ { b = $0; sub(/.*attach\(/, "", b); sub(/,.*/, "", b); if (b in ours) { print "yes"; exit } }' "$APP_LOG"
}
wait_for "the maximised window on screen" drawn_at "$width" "$height"
app_running || fail "program ended at start-up"
shot wayland-native-maximised
panel=$((WESTON_HEIGHT - height)) # weston's panel above the window

check_alive() { # what was done
  sleep 1.5
  app_running || fail "$1 killed the program"
  grep -q "does not match the configured" "$APP_LOG" && fail "$1: protocol error"
  pass "$1 keeps the program running"
}

# Clicks at X Y of the program's window, once the program has been told the
# pointer is there.
click_window() { # x y
  local at="wl_pointer@[0-9]*\.\(motion([0-9]*\|enter([0-9]*, wl_surface@[0-9]*\), $1\.0*, $2\.0*)"
  local before; before=$(count "$at")
  weston_pointer $((WX + $1)) $((WY + panel + $2))
  wait_for_more "the pointer at $1,$2 of the window" "$at" "$before"
  bare_xdotool click 1
}

# The title bar's restore button, second from the right.
before=$(count 'unset_maximized()')
click_window $((width - 6 - 33 - 16)) 15
wait_for_more "a restore asked for by the restore button" 'unset_maximized()' "$before"
check_alive "the title bar's restore button"
# (Qt states the window's geometry only while its frames are answered in
# time, so the frame's size is what shows it.)
wait_for "the restored window on screen at 1024x768" drawn_at 1024 768
pass "restored to its 1024x768 outer bounds after the compositor agreed"
shot wayland-native-restored

# The window menu: Alt+Space held down, as a person's fingers are while it
# opens (weston grants a pop-up only for the latest key or button event, and
# closes one asked for after the keys are up at once), then the key of one
# of its entries.
window_menu() { # key
  local shown='] xdg_popup@[0-9]*\.configure('
  local before; before=$(count "$shown")
  bare_xdotool keydown alt keydown space
  wait_for_more "the window menu" "$shown" "$before"
  bare_xdotool keyup space keyup alt
  bare_xdotool key "$1"
}
before=$(count '\.set_maximized()')
window_menu x
wait_for_more "a maximise asked for by the window menu" '\.set_maximized()' "$before"
check_alive "the window menu's 最大化"
before=$(count 'unset_maximized()')
window_menu r
wait_for_more "a restore asked for by the window menu" 'unset_maximized()' "$before"
check_alive "the window menu's 还原"

# Closing: the window menu's 关闭, the question (a window of its own, given
# the keyboard), Tab to OK and Enter.
windows=$(count '\.get_toplevel(') keyboard=$(count 'wl_keyboard@[0-9]*\.enter(')
window_menu c
wait_for_more "the question's window" '\.get_toplevel(' "$windows"
wait_for_more "the keyboard given to the question" 'wl_keyboard@[0-9]*\.enter(' "$keyboard"
app_running || fail "closed without the question"
shot wayland-native-question
bare_xdotool key Tab Return
wait_app_exit
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC after OK"
pass "closed through the question with exit code 0"
