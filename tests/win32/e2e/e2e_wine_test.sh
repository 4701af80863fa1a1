#!/usr/bin/env bash
# The Windows program as its users have it: under wine, in a fresh prefix, on a private Xvfb with
# the openbox window manager (stacking, activation and focus exist only with one), driven from
# outside by e2e_driver.exe. A stand-in xdg-open, which wine hands web addresses to, logs them.
# Neither the driver nor the program may print anything on standard error.
#
# Usage: e2e_wine_test.sh DRIVER.EXE PROGRAM.EXE
set -euo pipefail
driver=$1
program=$2

work=$(mktemp -d)
pids=()
cleanup() {
    # The server's own folder (a lock and a socket, which it leaves) goes with the work folder.
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$work/prefix" wineserver -w 2>/dev/null || true
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A home, its configuration, cache and data folders, and a folder for temporary files of the
# test's own, for every program it starts: openbox keeps its cache in the home, and wine its
# server's socket and lock under TMPDIR.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state"
export XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"

: >"$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" \
    </dev/null >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    grep -q '^[0-9]' "$work/display" && break
    sleep 0.1
done
grep -q '^[0-9]' "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || fail "the display $DISPLAY does not answer: $(cat "$work/xvfb.log")"

# The window manager announces itself on the root window once it manages the screen. Without one
# the test would check nothing of stacking, activation and focus: an openbox that does not come
# up within 20 seconds is started once more, and then the test fails.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'; }
start_openbox() {
    openbox --sm-disable </dev/null >>"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 200); do
        wm_ready && return 0
        kill -0 "$!" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
if ! start_openbox; then
    echo "openbox did not take over the screen; starting it once more" >&2
    kill "${pids[-1]}" 2>/dev/null || true
    start_openbox || fail "openbox did not take over the screen: $(cat "$work/openbox.log")"
fi

# No .NET or HTML engine (wine would offer to download them), and no menu entries or icons from
# the test prefix in the home.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir "$WINEPREFIX"
wineserver -p30
wineboot -i </dev/null >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
sh "$(dirname "$0")/../wine_fonts.sh" "$WINEPREFIX" || fail "the prefix has not the fonts it needs"

mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$1" >> '$work/browser.log'
STANDIN
chmod +x "$work/bin/xdg-open"
: >"$work/browser.log"
export PATH="$work/bin:$PATH"

status=0
wine "$driver" "$(winepath -w "$program")" "$(winepath -w "$work/browser.log")" \
    2>"$work/stderr" || status=$?
if [ -s "$work/stderr" ]; then
    echo "standard error:" >&2
    cat "$work/stderr" >&2
    fail "something was printed on standard error"
fi
[ "$status" -eq 0 ] || fail "the driver's checks failed (status $status)"
echo "e2e_windows passed"
