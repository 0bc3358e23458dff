#!/usr/bin/env bash
# The Debian package, made from the tested build tree: lintian finds no
# error, apt-get installs it, the installed /usr/bin/daixi-shell opens its
# window and ends through the question with exit code 0, and purging the
# package removes it again, whatever happened in between.
set -euo pipefail
BUILD=$(cd "$(dirname "${1:?usage: test_package.sh <staged daixi-shell>}")/../.." && pwd)
LIB=${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}
PACKAGE=daixi-shell

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then as_root=(sudo -n)
  else echo "SKIPPED: installing a package needs root or passwordless sudo"; exit 77; fi
fi
apt() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -q "$@"; }
installed() { [ "$(dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null)" = "install ok installed" ]; }

# One package test at a time on this machine, whichever checkout runs it.
exec 9>/tmp/daixi-shell-package-test.lock
flock -w 120 9 || { echo "FAIL: another package test held the lock too long"; exit 1; }
if installed; then
  echo "SKIPPED: $PACKAGE is already installed here; the test will not replace it"; exit 77
fi

WORK=$(mktemp -d); chmod 755 "$WORK"
purge() { installed && apt purge "$PACKAGE" >/dev/null 2>&1 || true; rm -rf "$WORK"; }
trap purge EXIT

cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK" >/dev/null
DEB=$(ls "$WORK"/"$PACKAGE"_*_amd64.deb)
echo "ok: built $(basename "$DEB")"
lintian --fail-on error "$DEB" || { echo "FAIL: lintian reports errors"; exit 1; }
echo "ok: lintian finds no error"

# Depends resolve (simulated) and each Recommends names a package the archive
# has; the real installation takes only what the package depends on, so the
# test leaves no other package behind.
apt install -s "$DEB" >"$WORK/simulate.log" 2>&1 || { cat "$WORK/simulate.log"; echo "FAIL: dependencies do not resolve"; exit 1; }
has_candidate() {
  local candidate; candidate=$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p')
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}
IFS=, read -ra groups <<<"$(dpkg-deb -f "$DEB" Recommends)"
for group in "${groups[@]}"; do
  found=
  IFS='|' read -ra alternatives <<<"$group"
  for name in "${alternatives[@]}"; do has_candidate "${name// /}" && found=1; done
  [ -n "$found" ] || { echo "FAIL: no package in the archive for Recommends:$group"; exit 1; }
done
echo "ok: Depends and Recommends resolve"
apt install --no-install-recommends "$DEB" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; echo "FAIL: apt-get install"; exit 1; }
installed || { echo "FAIL: $PACKAGE not installed"; exit 1; }
echo "ok: apt-get installed $(dpkg-query -W -f='${Version}' "$PACKAGE")"

for f in /usr/bin/daixi-shell /usr/share/applications/daixi-shell.desktop \
         /usr/share/doc/daixi-shell/copyright /usr/share/icons/hicolor/scalable/apps/daixi-shell.svg \
         /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,72x72,96x96,128x128}/apps/daixi-shell.png; do
  [ -f "$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
file -L /usr/bin/daixi-shell | grep -q ', stripped' || { echo "FAIL: /usr/bin/daixi-shell is not stripped"; exit 1; }
echo "ok: program, desktop entry, icons and copyright in place; the program is stripped"

# The installed program, with a profile of its own for this run.
export HOME=$WORK/home; mkdir -p "$HOME"
set -- /usr/bin/daixi-shell
source "$LIB"
trap 'stop_all; purge' EXIT
start_x
start_app
w=$(main_window)
[ "$(xdotool getwindowname "$w")" = "$TITLE" ] || fail "caption"
pass "the installed program shows its main window, \"$TITLE\""
shot package-main-window

xdotool windowactivate --sync "$w"; xdotool key alt+F4
wait_for "the question after Alt+F4" question_window
q=$(question_window)
for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.1; done
shot package-question
# The question opens on Cancel; Tab moves to OK.
xdotool key Tab Return
wait_app_exit
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC after OK"
pass "Alt+F4, then OK, ends the program with exit code 0"

apt purge "$PACKAGE" >/dev/null 2>&1 || fail "apt-get purge"
! installed && [ ! -e /usr/bin/daixi-shell ] || fail "$PACKAGE still installed after purge"
pass "apt-get purge removed the package"
