#!/usr/bin/env bash
# Chinese input: with fcitx5 and its pinyin engine on a D-Bus session and Qt
# told to use it, typing "nihao" and Space into the order form gives 你好,
# which is what the page then sends; the candidate window opens at the caret.
# The same input goes into the page's prompt() dialog.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
for tool in fcitx5 fcitx5-remote dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/deps installs it)"; exit 77; }
done
[ -f /usr/share/fcitx5/inputmethod/pinyin.conf ] ||
  { echo "skipped: fcitx5's pinyin engine (fcitx5-chinese-addons) is not installed"; exit 77; }

FCITX_PID=
BUS_PID=
stop_input() {
  if [ -n "$FCITX_PID" ]; then
    # fcitx5 may be slow to act on TERM; the test must not wait for it.
    kill "$FCITX_PID" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$FCITX_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$FCITX_PID" 2>/dev/null
  fi
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
  stop_webview_test
}
trap stop_input EXIT

start_x
# A private session bus for fcitx5 and the program.
bus=$(mktemp)
dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=3 3>"$bus.pid" >"$bus"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$bus")
BUS_PID=$(cat "$bus.pid")
export DBUS_SESSION_BUS_ADDRESS

# fcitx5's own configuration, in a private config folder: the US keyboard and
# pinyin, Ctrl+Space switches between them.
export XDG_CONFIG_HOME; XDG_CONFIG_HOME=$(mktemp -d)
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'CONFIG'
[Hotkey/TriggerKeys]
0=Control+space

[Behavior]
ShareInputState=All
CONFIG
FCITX_LOG=$(mktemp)
fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,spell >"$FCITX_LOG" 2>&1 &
FCITX_PID=$!
fcitx_up() { fcitx5-remote >/dev/null 2>&1 && echo up; }
wait_until "fcitx5 on the session bus" 20 fcitx_up
export QT_IM_MODULE=fcitx

start_server --landing "/clothing/order?focus=customer"
start_app
wait_painted /clothing/order
focus_main
sleep 0.5

# Pinyin on, as a person switches it on; then type.
xdotool key ctrl+space
sleep 0.3
xdotool type --delay 80 nihao
candidates() { xdotool search --onlyvisible --pid "$FCITX_PID" 2>/dev/null | head -1; }
wait_until "fcitx5's candidate window" 10 candidates
sleep 1
shot input-candidates
# The candidate window opens just below the caret in the customer field,
# whose place on the screen the page reports.
eval "$(xwininfo -id "$(candidates)" | awk '/Absolute upper-left X/{print "CX="$4} /Absolute upper-left Y/{print "CY="$4}')"
client_area "$(main_window)"
xdotool key space
wait_until "the typed name reaching the server" 10 beacons event=input field=customer value=你好
pass "nihao and Space give 你好 in the page's field, and the page sends it"

left=$(last_beacon_value left event=input field=customer)
bottom=$(last_beacon_value bottom event=input field=customer)
right=$(last_beacon_value right event=input field=customer)
fx=$((X + left)); fy=$((Y + bottom))
[ "$CX" -ge "$fx" ] && [ "$CX" -le $((X + right)) ] && [ "$CY" -ge $((fy - 10)) ] && [ "$CY" -le $((fy + 40)) ] ||
  fail "the candidate window is at $CX,$CY; the field's bottom left is at $fx,$fy"
pass "the candidate window opens at the caret ($CX,$CY; field bottom left $fx,$fy)"

# The page's prompt() dialog, a window of the program: same input.
xdotool key Tab Tab Tab Tab Tab Return
wait_until "the prompt" 10 window_named "来自网页的消息"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 nihao
wait_until "the candidate window over the prompt" 10 candidates
xdotool key space
sleep 0.3
xdotool key Return
wait_until "the discount reaching the server" 10 beacons event=result text=折扣：你好
pass "pinyin in the prompt dialog gives 你好"
app_running || fail "program ended"
