#!/usr/bin/env bash
# The real program on Wayland: a headless weston, a private session bus with the accessibility
# bus, and the program driven through its accessibility tree by wayland_driver.py. It must end
# with status 0 and print nothing on its standard error: a Qt warning there means the program
# asked the platform for something it does not do.
# A stand-in xdg-open first on PATH keeps any web page from opening.
# Usage: wayland_test.sh <executable>
set -euo pipefail

exe=$1
here=$(cd "$(dirname "$0")" && pwd)

source "$here/common.sh"

unset DISPLAY

step "compositor"
export WAYLAND_DISPLAY=wayland-test
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --no-config --idle-time=0 \
    --width=1024 --height=768 >"$work/weston.log" 2>&1 &
pids+=("$!")
wait_for 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"

step "session bus and accessibility bus"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
pids+=("$!")
wait_for 20 test -s "$work/bus" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=("$!")
a11y_bus_ready() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
wait_for 20 a11y_bus_ready || fail "the accessibility bus did not start"

export QT_QPA_PLATFORM=wayland QT_QPA_PLATFORMTHEME='' QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
cat >"$work/bin/xdg-open" <<'STANDIN'
#!/bin/sh
exit 0
STANDIN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

step "the program, driven through its accessibility tree"
"$exe" >"$work/program.log" 2>"$work/program-errors.log" &
app=$!
pids+=("$app")
# Debian's Python: the accessibility bindings are Debian packages.
timeout 120 /usr/bin/python3 "$here/wayland_driver.py" 2>"$work/driver.log" ||
    fail "the driver failed"
ended "$app" 10
[ "$status" = 0 ] || fail "the program ended with status $status"
[ ! -s "$work/program-errors.log" ] || fail "the program wrote on its standard error"
echo "1 passed, 0 failed"
