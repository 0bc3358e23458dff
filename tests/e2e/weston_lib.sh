# Shared by the Wayland tests: a private weston compositor (headless, or
# nested in the test's X server so xdotool's input reaches it), with
# Xwayland when asked. Source after lib.sh.

WESTON_PID=
WESTON_LOG=$(mktemp)
WESTON_WIDTH=1280 WESTON_HEIGHT=1024
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"

stop_weston() {
  [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null || true
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null || true
  wait "$WESTON_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
}
trap 'stop_weston; stop_all' EXIT

# A bare X server for weston's window: no window manager takes its keys
# (Alt+Space) or moves it, so its output sits at the screen's origin. The
# screen is a little larger than the output, so the pointer can leave it
# (see weston_pointer); keys held down do not repeat. Sets BARE_DISPLAY and
# DISPLAY.
start_bare_x() {
  local number_file; number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$((WESTON_WIDTH + 64))x$((WESTON_HEIGHT + 64))x24" -r -nolisten tcp \
    3>"$number_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 300); do [ -s "$number_file" ] && break; sleep 0.1; done
  [ -s "$number_file" ] || fail "Xvfb did not start"
  BARE_DISPLAY=":$(head -n 1 "$number_file")"
  export DISPLAY=$BARE_DISPLAY
}

# xdotool on the bare X server, whose pointer and keys reach weston as a
# person's would.
bare_xdotool() { DISPLAY=$BARE_DISPLAY xdotool "$@"; }

# Puts the pointer at X Y of the bare screen (weston's output from its
# origin). Weston's X11 back end moves its pointer by the relative motion
# it is sent and learns the absolute position only when the pointer enters
# its window: started under the pointer, it can begin out of step, and every
# click then lands elsewhere (on its panel's terminal launcher). Coming in
# from outside the window puts it in step.
weston_pointer() { # x y
  bare_xdotool mousemove "$((WESTON_WIDTH + 32))" "$((WESTON_HEIGHT + 32))" mousemove "$1" "$2"
}

# start_weston headless|nested [--xwayland]: sets WAYLAND_SOCKET_NAME, and
# XWAYLAND_DISPLAY with --xwayland. Skips the test (77) only when weston
# cannot start at all.
start_weston() {
  local backend=headless-backend.so
  [ "$1" = nested ] && backend=x11-backend.so
  shift
  WAYLAND_SOCKET_NAME=daixi-$$
  command -v weston >/dev/null || { echo "SKIPPED: weston is not installed"; exit 77; }
  weston --backend="$backend" --socket="$WAYLAND_SOCKET_NAME" --idle-time=0 \
    --width="$WESTON_WIDTH" --height="$WESTON_HEIGHT" "$@" >"$WESTON_LOG" 2>&1 &
  WESTON_PID=$!
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME" ] && break
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME" ]; then
    echo "SKIPPED: weston cannot start here:"; sed 's/^/  weston: /' "$WESTON_LOG" | tail -5
    exit 77
  fi
  if [[ " $* " == *" --xwayland "* ]]; then
    for _ in $(seq 100); do
      XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WESTON_LOG")
      [ -n "$XWAYLAND_DISPLAY" ] && break
      sleep 0.1
    done
    [ -n "$XWAYLAND_DISPLAY" ] || fail "weston started without Xwayland: $(tail -3 "$WESTON_LOG")"
  fi
}

count_positive() { [ "$(grep -c "$1" "$APP_LOG" || true)" -gt 0 ] && echo yes; }
