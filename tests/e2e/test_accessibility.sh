#!/usr/bin/env bash
# A screen reader, reading the program from outside over AT-SPI, finds the
# question with its text and its two buttons under the program's name (one
# application of that name, whatever toolkits the engine brings), and
# pressing OK through the button's own action ends the program with exit
# code 0.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
# A session bus of our own; the accessibility bus starts on it when asked.
eval "$(dbus-launch --sh-syntax)"
trap 'stop_all; kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true' EXIT
# Qt's own switch: accessibility on without a desktop setting asking for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_x
start_app
open_question
shot question-accessible

reader="$(dirname "$0")/atspi_question.py"
tree=$(/usr/bin/python3 "$reader" daixi-shell "确认退出系统？") || fail "no question in the AT-SPI tree"
echo "$tree" | sed 's/^/  tree: /'
for line in "label|确认退出系统？" "label|提示：" "push button|确定" "push button|取消"; do
  grep -qxF "$line" <<<"$tree" || fail "the question does not announce '$line'"
done
head -1 <<<"$tree" | grep -qE "\|$TITLE\$" || fail "the question window is not named '$TITLE'"
apps=$(/usr/bin/python3 "$reader" --count daixi-shell)
[ "$apps" = 1 ] || fail "$apps applications on the bus are named daixi-shell"
pass "the question, its text and its buttons are announced"

/usr/bin/python3 "$reader" daixi-shell "确认退出系统？" --press "确定" >/dev/null || fail "could not press OK"
wait_app_exit
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC after OK through AT-SPI"
pass "OK pressed through AT-SPI ends the program with 0"
