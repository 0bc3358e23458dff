#!/usr/bin/env bash
# Chinese whatever the system locale: under LANG=C.UTF-8, en_US.UTF-8 and
# zh_CN.UTF-8 the engine asks the server for Chinese, finds itself in zh-CN,
# words the required-field bubble in Chinese and leaves dates and numbers to
# the page; its error pages (a refused connection, an unreachable proxy) are
# shown, and pictured, in Chinese.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
start_x

# The C library's locales, built privately where the machine lacks them, so
# the program starts in each locale as a shop's desktop would.
LOCPATH_DIR=$(mktemp -d)
for lang in en_US zh_CN; do
  if ! locale -a 2>/dev/null | grep -qix "$lang.utf-\?8" && command -v localedef >/dev/null; then
    localedef -i "$lang" -f UTF-8 "$LOCPATH_DIR/$lang.UTF-8" 2>/dev/null || true
  fi
done
[ -n "$(ls "$LOCPATH_DIR")" ] && export LOCPATH="$LOCPATH_DIR"

# The engines word the required-field message each in its own Chinese.
if [[ $(ldd "$BINARY") == *libwebkit2gtk* ]]; then REQUIRED=填写此字段; else REQUIRED=请填写此字段。; fi

beacon_of() { last_beacon_value "$1" event=language; }
expect() { # key, value
  local got; got=$(beacon_of "$1")
  [ "$got" = "$2" ] || fail "LANG=$LANG: $1 is '$got', not '$2'"
}

for LANG in ${DAIXI_TEST_LANGS:-C.UTF-8 en_US.UTF-8 zh_CN.UTF-8}; do
  export LANG LC_ALL=$LANG
  : >"$SERVER_LOG"
  refused=$(free_port)
  start_server --landing "/clothing/language?warehouse=$refused&focus=code"
  start_app
  wait_until "the language report" 30 beacons event=language
  # WebKitGTK writes its quality values with two decimals (0.90, the same
  # value as 0.9).
  case $(accept_language GET /clothing/language) in
    "zh-CN,zh;q=0.9" | "zh-CN,zh;q=0.90") ;;
    *) fail "LANG=$LANG: Accept-Language is '$(accept_language GET /clothing/language)'" ;;
  esac
  expect language zh-CN
  expect required "$REQUIRED"
  # Numbers and dates: the engine's locale where the page names none, the
  # page's own where it does.
  expect number 1,234,567.891
  expect date 2024/5/7
  expect pageNumber 1.234.567,891
  expect pageDate 5/7/2024
  pass "LANG=$LANG: Accept-Language zh-CN, the page in zh-CN, dates and numbers as the page asks"

  if [ "$LANG" = C.UTF-8 ]; then
    # The print preview and, from it, the print dialog: Qt's, in Chinese.
    focus_main
    xdotool key ctrl+p
    wait_until "the print preview" 10 window_named "打印预览"
    sleep 1.5
    # Its print button, the toolbar's last, named in a tool tip.
    client_area "$(window_named "打印预览")"
    xdotool mousemove $((X + 672)) $((Y + 19))
    sleep 1.5
    shot language-print-preview
    xdotool click 1
    wait_until "the print dialog" 10 window_named "打印\$"
    sleep 1
    shot language-print-dialog
    xdotool key Escape
    sleep 0.5
    xdotool key Escape
    sleep 0.5
    [ -z "$(window_named "打印预览")" ] || fail "the print preview did not close"
    # The bubble of the empty required field, on Enter.
    focus_main
    xdotool key Return
    sleep 1
    shot language-required-bubble
    # A refused connection: the warehouse link, a loopback port nobody serves.
    xdotool key Tab Tab Return
    sleep 3
    shot webview-error-refused
    not_blank "$SHOTS/webview-error-refused.png" 50
    # The proxy (the fixture server) gone: the start page reloaded.
    stop_server
    xdotool key alt+Left
    sleep 1
    xdotool key F5
    sleep 3
    shot webview-error-proxy
  fi
  kill -TERM "$APP_PID"
  wait_app_exit
  [ "$APP_RC" = 0 ] || fail "LANG=$LANG: the program ended with $APP_RC"
  grep -q "translations are not installed" "$APP_LOG" && fail "LANG=$LANG: $(cat "$APP_LOG")"
  stop_server
done
