#!/usr/bin/env bash
# On high-resolution screens (device pixel ratios 1.5 and 2, by Qt's scale
# factor or by the X resources' Xft.dpi) the main window still comes up
# maximised with its caption; restored, its outer bounds stay at the layout's
# device-pixel values (193,106 1024x768, to within the ratio's rounding) and
# it cannot be made smaller; the question opens with its two buttons. At 2
# the skin is drawn for the ratio: the title bar's close glyph is not its 1x
# picture pixel-doubled, and the buttons' glyphs are their 2x bitmaps.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
start_x
here=$(dirname "${BASH_SOURCE[0]}")
sharpness() { /usr/bin/python3 "$here/sharpness.py" "$@"; }

near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le 2 ]; }

run_at() { # name, then the environment for Qt
  local name=$1; shift
  export "$@"
  start_app
  local w; w=$(main_window)
  xprop -id "$w" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "$name: not maximised"
  shot "hidpi-$name-maximised"
  if [ "$name" = scale2 ]; then
    import -window "$w" "$SHOTS/hidpi-$name-main.png"
    window_rect "$w"
    # The close button: 32 x 22 at 6 from the right, 4 from the top, at 2x.
    local uneven; uneven=$(sharpness blocks "$SHOTS/hidpi-$name-main.png" $((WW - 76)) 8 64 44)
    [ "$uneven" -gt 0 ] || fail "$name: the close glyph is its 1x picture pixel-doubled"
    pass "$name: the close glyph is drawn for the ratio ($uneven uneven 2x2 blocks)"
  fi
  wmctrl -i -r "$w" -b remove,maximized_vert,maximized_horz
  local x y width height
  for _ in $(seq 40); do
    read -r x y width height <<<"$(frame_geometry "$w")"
    near "$x" 193 && near "$y" 106 && near "$width" 1024 && near "$height" 768 && break
    sleep 0.1
  done
  near "$x" 193 && near "$y" 106 && near "$width" 1024 && near "$height" 768 ||
    fail "$name: restored to $x $y $width $height"
  pass "$name: restored to $x,$y ${width}x$height device pixels"
  shot "hidpi-$name-restored"
  # The window manager's size request below the minimum is refused.
  xdotool windowsize "$w" 600 400; sleep 0.5
  read -r x y width height <<<"$(frame_geometry "$w")"
  [ "$width" -ge 1022 ] && [ "$height" -ge 766 ] || fail "$name: shrunk to ${width}x$height"
  pass "$name: minimum size holds"
  open_question
  shot "hidpi-$name-question"
  local q; q=$(question_window)
  if [ "$name" = scale2 ]; then
    import -window "$q" "$SHOTS/hidpi-$name-question-window.png"
    local glyph
    for glyph in RzBitBtn_Ok RzBitBtn_Cancel; do
      [ "$(sharpness glyph "$SHOTS/hidpi-$name-question-window.png" \
            "$here/../../resources/glyphs/$glyph@2x.bmp")" = 0 ] ||
        fail "$name: $glyph is not its 2x bitmap"
    done
    pass "$name: the buttons' glyphs are their 2x bitmaps"
  fi
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.1; done
  xdotool key Tab Return
  wait_app_exit
  [ "$APP_RC" = 0 ] || fail "$name: exit code $APP_RC after OK"
  pass "$name: closed through the question"
  unset "${@%%=*}"
}

run_at scale2 QT_SCALE_FACTOR=2
run_at scale1.5 QT_SCALE_FACTOR=1.5
# Xft.dpi 144 in the X resources, as a desktop's scaling setting writes it.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t144\n')"
run_at xftdpi144 QT_ENABLE_HIGHDPI_SCALING=1
