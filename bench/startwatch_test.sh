#!/usr/bin/env bash
# The start-up watcher against real windows on a private Xvfb: it times a Qt window and ends the
# program, and it reports a program that ends or never shows a window as a failure instead of
# waiting for ever.
# Usage: startwatch_test.sh <startwatch> <bench_minimal>
set -euo pipefail

watch=$1
minimal=$2

work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb HOME="$work/home"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

echo "-- a Qt window is timed, and the program ended"
# The shell records its pid and becomes the program, so the pid is the program's.
line=$("$watch" -- sh -c 'echo $$ >"$0"; exec "$1"' "$work/pid" "$minimal") ||
    fail "the minimal program was not measured"
pattern='^map_ms=([0-9.]+) paint_ms=([0-9.]+) hwm_kb=([0-9]+) maxrss_kb=([0-9]+) title="Minimal"$'
[[ "$line" =~ $pattern ]] || fail "unexpected report: $line"
awk -v map="${BASH_REMATCH[1]}" -v paint="${BASH_REMATCH[2]}" -v hwm="${BASH_REMATCH[3]}" \
    'BEGIN { exit !(map > 0 && paint >= map && paint < 20000 && hwm > 1024) }' ||
    fail "implausible figures: $line"
! kill -0 "$(cat "$work/pid")" 2>/dev/null || fail "the program still runs"

echo "-- under a window manager the program's own window is timed, not the manager's frame"
if command -v openbox >/dev/null; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    line=$("$watch" --own --quiet 200 -- "$minimal") || fail "the minimal program was not measured"
    kill "$openbox"
    wait "$openbox" 2>/dev/null || true
    pattern='^map_ms=([0-9.]+) paint_ms=([0-9.]+) drawn_ms=([0-9.]+) hwm_kb=[0-9]+ maxrss_kb=[0-9]+ title="Minimal"$'
    [[ "$line" =~ $pattern ]] || fail "unexpected report: $line"
    awk -v paint="${BASH_REMATCH[2]}" -v drawn="${BASH_REMATCH[3]}" 'BEGIN { exit !(drawn >= paint) }' ||
        fail "drawn before the first paint: $line"
else
    echo "(openbox is not installed: left out)"
fi

echo "-- a program that ends without a window is a failure"
status=0
"$watch" -- true 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q "ended (exit status 0) before its window showed" "$work/err" ||
    fail "status $status: $(cat "$work/err")"

echo "-- a program that shows no window in time is a failure, and is ended"
status=0
start=$SECONDS
"$watch" --timeout 1 -- sh -c 'echo $$ >"$0"; exec sleep 30' "$work/pid" 2>"$work/err" ||
    status=$?
[ "$status" = 1 ] && grep -q "no window of sh was mapped in time" "$work/err" ||
    fail "status $status: $(cat "$work/err")"
[ $((SECONDS - start)) -lt 10 ] || fail "the timeout was not kept"
! kill -0 "$(cat "$work/pid")" 2>/dev/null || fail "the program still runs"

echo "-- no program is a usage error"
status=0
"$watch" --timeout 1 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "status $status"
echo "passed"
