#!/usr/bin/env bash
# Chinese input through fcitx5 (its pinyin engine) and through ibus (libpinyin),
# each started by the test on a private D-Bus session with Qt told to use it:
# typing "nihao" and Space into the order form gives 你好, which is what the
# page then sends; the candidate window opens at the caret; the same input
# goes into the page's prompt() dialog and into the find dialog, whose find
# then selects 你好 in the page. DAIXI_TEST_IMS names the input methods to
# try (default "fcitx5 ibus").
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
for tool in fcitx5 fcitx5-remote ibus-daemon ibus dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/deps installs it)"; exit 77; }
done
for engine in /usr/share/fcitx5/inputmethod/pinyin.conf /usr/share/ibus/component/libpinyin.xml; do
  [ -f "$engine" ] || { echo "skipped: no $engine (scripts/deps installs the pinyin engines)"; exit 77; }
done

IM_PID= # the input-method daemon
BUS_PID=
stop_im() {
  if [ -n "$IM_PID" ]; then
    # An input-method daemon may be slow to act on TERM; the test must not wait for it.
    kill "$IM_PID" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$IM_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$IM_PID" 2>/dev/null || true
  fi
  IM_PID=
}
stop_input_test() {
  stop_im
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
  stop_webview_test
}
trap stop_input_test EXIT

start_x
# Their configuration goes to a private folder; set before the bus starts,
# since the bus starts what is asked for by name with its own environment.
export XDG_CONFIG_HOME; XDG_CONFIG_HOME=$(mktemp -d)
export GSETTINGS_BACKEND=memory
# A private session bus for the input methods and the program.
bus=$(mktemp)
dbus-daemon --session --nofork --print-address=1 >"$bus" 2>/dev/null &
BUS_PID=$!
bus_up() { [ -s "$bus" ] && echo up; }
wait_until "the session bus" 10 bus_up
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$bus")
export DBUS_SESSION_BUS_ADDRESS
# Whether a name is on the bus, asked without starting its service.
on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q true && echo up
}
IM_LOG=$(mktemp)

# fcitx5 with the US keyboard and pinyin: Ctrl+Space switches, and the
# choice holds in every window.
start_fcitx5() {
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
  # Its ibus front end stays off: ibus itself is tested after it.
  fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,spell,ibusfrontend >"$IM_LOG" 2>&1 &
  IM_PID=$!
  wait_until "fcitx5 on the session bus" 20 on_bus org.fcitx.Fcitx5
  export QT_IM_MODULE=fcitx GTK_IM_MODULE=fcitx
}
# Ctrl+Space until fcitx5 reports pinyin on in the focused field
# (fcitx5-remote: 0 no field yet, 1 off, 2 on), as a person watches the
# indicator.
switch_on_fcitx5() {
  for _ in $(seq 10); do
    [ "$(fcitx5-remote)" = 2 ] && return
    [ "$(fcitx5-remote)" = 1 ] && xdotool key ctrl+space
    sleep 0.5
  done
  fail "fcitx5 did not switch to pinyin (state $(fcitx5-remote))"
}

# ibus with its own candidate panel and libpinyin as the engine.
start_ibus() {
  rm -rf "$XDG_CONFIG_HOME/ibus" # where a daemon's address is published
  ibus-daemon --panel=/usr/libexec/ibus-ui-gtk3 --config=/usr/libexec/ibus-memconf >"$IM_LOG" 2>&1 &
  IM_PID=$!
  # "ibus engine NAME" sets the engine but exits with 1; asking tells.
  ibus_up() { ibus engine libpinyin 2>/dev/null; [ "$(ibus engine 2>/dev/null)" = libpinyin ] && echo up; }
  wait_until "ibus with libpinyin" 20 ibus_up
  export QT_IM_MODULE=ibus GTK_IM_MODULE=ibus
}
# libpinyin for the focused field, as the panel's menu picks it.
switch_on_ibus() { ibus engine libpinyin 2>/dev/null || true; }

# The candidate window: fcitx5 draws its own, ibus has its panel draw it.
candidates_fcitx5() { xdotool search --onlyvisible --pid "$IM_PID" 2>/dev/null | head -1; }
candidates_ibus() { xdotool search --onlyvisible --class ibus-ui-gtk3 2>/dev/null | head -1; }
candidates() { "candidates_$im"; }
# Prints 1 while the window has the keyboard: typing goes to it only then.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && echo 1; }
# The candidate window's top left on the screen, while it is open: sets CX, CY.
candidates_at() {
  eval "$(xwininfo -id "$(candidates)" | awk '/Absolute upper-left X/{print "CX="$4} /Absolute upper-left Y/{print "CY="$4}')"
}
# Fails unless the candidate window's top left (CX, CY) lay at the caret:
# from LEFT to RIGHT across, and from 10 pixels above the text's BOTTOM to
# 40 below it (a person sees it under the typed text, not elsewhere).
expect_candidates_at() { # where, LEFT, RIGHT, BOTTOM
  [ "$CX" -ge "$2" ] && [ "$CX" -le "$3" ] && [ "$CY" -ge $(($4 - 10)) ] && [ "$CY" -le $(($4 + 40)) ] ||
    fail "$im: the candidate window over $1 was at $CX,$CY; the caret is between $2 and $3 across, text bottom at $4"
  pass "$im: the candidate window opens at the caret in $1 ($CX,$CY; caret $2-$3 across, bottom $4)"
}

for im in ${DAIXI_TEST_IMS:-fcitx5 ibus}; do
  : >"$SERVER_LOG"
  "start_$im"
  start_server --landing "/clothing/order?focus=customer"
  start_app
  wait_painted /clothing/order
  focus_main
  sleep 0.5

  # Pinyin on, as a person switches it on; then type.
  "switch_on_$im"
  sleep 0.3
  xdotool type --delay 80 nihao
  wait_until "$im's candidate window" 10 candidates
  sleep 1
  shot "input-$im"
  candidates_at
  xdotool key space
  wait_until "你好 committed to the field" 10 beacons event=composed field=customer data=你好
  wait_until "the field's value" 10 beacons event=input field=customer value=你好
  pass "$im: nihao and Space give 你好 in the page's field, and the page sends it"
  # It opened just below the customer field, whose place the page reports.
  client_area "$(main_window)"
  left=$(last_beacon_value left event=input field=customer)
  bottom=$(last_beacon_value bottom event=input field=customer)
  right=$(last_beacon_value right event=input field=customer)
  expect_candidates_at "the page's field" $((X + left)) $((X + right)) $((Y + bottom))

  # The page's prompt() dialog: same input.
  xdotool key Tab Tab Tab Tab Tab Return
  wait_until "the prompt" 10 window_named "来自网页的消息"
  sleep 0.5
  prompt=$(window_named "来自网页的消息")
  xdotool windowactivate --sync "$prompt" 2>/dev/null || true
  wait_until "the prompt taking the keyboard" 10 has_focus "$prompt"
  xdotool key ctrl+a
  xdotool type --delay 80 nihao
  wait_until "the candidate window over the prompt" 10 candidates
  xdotool key space
  sleep 0.3
  xdotool key Return
  wait_until "the discount reaching the server" 10 beacons event=result text=折扣：你好
  pass "$im: pinyin in the prompt dialog gives 你好"

  # The find dialog (Ctrl+F): pinyin into its text field, Enter finds, and
  # the match, 你好 in the page, is what the page has selected once the
  # dialog is closed.
  selected=$(beacons event=selection text=你好)
  focus_main
  xdotool key ctrl+f
  wait_until "the find dialog" 10 window_named "查找\$"
  find=$(window_named "查找\$")
  xdotool windowactivate --sync "$find" 2>/dev/null || true
  wait_until "the find dialog taking the keyboard" 10 has_focus "$find"
  sleep 0.5
  xdotool type --delay 80 nihao
  wait_until "the candidate window over the find dialog" 10 candidates
  sleep 0.5
  shot "input-find-$im"
  candidates_at
  xdotool key space
  sleep 0.3
  xdotool key Return
  sleep 1
  shot "input-find-result-$im"
  # Its text field is the dialog's first row, after the label.
  client_area "$find"
  expect_candidates_at "the find dialog" $((X + 60)) $((X + 160)) $((Y + 40))
  xdotool key Escape
  wait_until "the page's selection" 10 at_least $((selected + 1)) beacons event=selection text=你好
  pass "$im: pinyin in the find dialog gives 你好, and the find selects it in the page"
  app_running || fail "program ended"

  kill -TERM "$APP_PID"
  wait_app_exit
  stop_server
  stop_im
done
