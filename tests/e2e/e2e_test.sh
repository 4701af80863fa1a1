#!/usr/bin/env bash
# The real program under Xvfb, driven by keyboard through xdotool, as a user would drive it.
# A stand-in xdg-open first on PATH logs every address the program hands to the browser.
# Usage: e2e_test.sh <executable> <site base address>
set -euo pipefail

exe=$1
base=$2
product="$base/ravoz-free-heart-attack-risk-calculator"
caption="Ravoz Heart Attack Risk Calculator v1.25"
title="Ravoz Heart Attack Risk Calculator"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}
step() { echo "-- $*"; }

# wait_for SECONDS COMMAND...: polls until the command succeeds, or fails the test.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# The id of a visible window whose title is exactly $1 and whose id is not $2.
window_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$id" != "${2:-}" ] && { echo "$id"; return 0; }
    done
    return 1
}
wait_window() {
    wait_for 20 window_named "$@" || fail "no window titled \"$1\" appeared"
    window_named "$@"
}

# ended PID SECONDS: waits for a started process to end; leaves its exit status in $status.
ended() {
    local deadline=$((SECONDS + $2))
    while kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*zombie' "/proc/$1/status" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "process $1 did not end"
        sleep 0.05
    done
    status=0
    wait "$1" || status=$?
}

# Keys go to the window that has the input focus; with no window manager, give it the focus.
keys_to() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool "$@"
}

browser_log="$work/browser.log"
# has_opened N: the browser has been handed at least N addresses.
has_opened() { [ -f "$browser_log" ] && [ "$(grep -c '' "$browser_log")" -ge $((2 * $1)) ]; }
# The n-th address the browser was handed (the stand-in logs the argument count, then each
# argument on its own line; the program must hand over exactly one).
address() {
    sed -n "$((2 * $1 - 1)),$((2 * $1))p" "$browser_log" | {
        read -r count
        read -r value
        [ "$count" = 1 ] || fail "the browser got $count arguments"
        printf '%s' "$value"
    }
}

step "display"
# -noreset: a server that resets when its last client leaves refuses connections meanwhile, and
# the test starts and ends several clients in a row.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
# The display is announced once it listens; make sure it also answers before going on.
wait_for 20 xdpyinfo || fail "the display $DISPLAY does not answer"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/bin"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
export BROWSER_LOG="$browser_log"
cat >"$work/bin/xdg-open" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$#" "$*" >>"$BROWSER_LOG"
STANDIN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
settings="$XDG_CONFIG_HOME/DuridOrurOviriViruvoVivaZuradevodi.ini"

step "the main window appears"
"$exe" >"$work/first.log" 2>&1 &
app=$!
pids+=($app)
main=$(wait_window "$caption")
wait_for 10 test -s "$settings" || fail "the first run wrote no settings file"
settings_before=$(sha256sum <"$settings")
[ -e "$XDG_RUNTIME_DIR/DuridOrurOviriViruvoVivaZuradevodi.lock" ] || fail "no instance lock"

step "the desktop knows the window"
# The desktop entry's StartupWMClass matches the window class; the window carries the icon.
wm_name=DuridOrurOviriViruvoVivaZuradevodi
wm_class=$(xprop -id "$main" WM_CLASS)
[ "$wm_class" = "WM_CLASS(STRING) = \"$wm_name\", \"$wm_name\"" ] ||
    fail "window class: $wm_class"
icons=$(xprop -id "$main" _NET_WM_ICON)
grep -q 'Icon (16 x 16)' <<<"$icons" || fail "the main window has no icon"

step "a second launch is refused and touches nothing"
"$exe" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
box=$(wait_window "$title")
keys_to "$box" key Return
ended "$second" 10
[ "$status" = 0 ] || fail "the second instance ended with status $status"
[ "$(sha256sum <"$settings")" = "$settings_before" ] || fail "the second instance touched the settings"
kill -0 "$app" || fail "the first instance ended"
[ "$(xdotool search --onlyvisible --name "^$caption\$" | wc -l)" = 1 ] || fail "a second main window"

step "a pass through the quiz by keyboard"
keys_to "$main" type --delay 30 "50"
xdotool key Tab Tab Return
for _ in 1 2 3 4 5 6; do
    xdotool key alt+q
    sleep 0.3
done
# The result leaves the focus on Main Screen: Enter goes back to the age box, where a letter
# is refused with a message. Had the pass stopped short, no message would come.
xdotool key Return
sleep 0.3
xdotool type "x"
refusal=$(wait_window "$title")
keys_to "$refusal" key Return
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^$title\$'" || fail "the message stayed"

step "Help, Online Help opens the help page"
keys_to "$main" key alt+h
sleep 0.3
xdotool key o
wait_for 10 has_opened 1 || fail "no page was opened"
[ "$(address 1)" = "$product/ssd.php?page=help-web-page" ] || fail "opened $(address 1)"

step "File, Exit opens the exit window"
keys_to "$main" key alt+f
sleep 0.3
xdotool key x
exit_window=$(wait_window "$caption" "$main")
wait_for 10 bash -c "! xwininfo -id $main" || fail "the main window stayed"

step "a referral through the form"
keys_to "$exit_window" key Tab Tab Tab
xdotool type --delay 20 "Ann Lee"
xdotool key Tab Tab
xdotool type --delay 20 "ann@example.org"
xdotool key Tab
xdotool type --delay 20 "bob+1@example.org"
xdotool key Tab
xdotool type --delay 20 "Bob"
xdotool key alt+n
wait_for 10 has_opened 2 || fail "no referral was opened"
expected="$product/ssd.php?page=diroder-refer-a-friend&taf1=Ann%20Lee&taf2=ann@example.org"
expected+="&taf3=Your%20Message%0D%0A&taf4=Bob&taf5=bob%2B1@example.org&taf6=$product/"
[ "$(address 2)" = "$expected" ] || fail "referral $(address 2)"

step "Exit ends the program"
keys_to "$exit_window" key alt+x
ended "$app" 10
[ "$status" = 0 ] || fail "the program ended with status $status"

step "the settings file holds today's date, encoded"
python3 - "$settings" "$(date +%F)" <<'PY' || fail "settings: $(cat "$settings")"
import sys, urllib.parse
path, today = sys.argv[1], sys.argv[2]
encode = lambda text: "".join(chr(ord(c) + 85) for c in text)
# Split on line feeds only: encoded digits include U+0085, which Python counts as a line break.
lines = open(path, encoding="utf-8").read().split("\n")
assert lines[0] == "[Settings]", lines
entries = dict(line.split("=", 1) for line in lines[1:] if line)
key = urllib.parse.unquote(next(iter(entries)), encoding="latin-1")
assert len(entries) == 1 and key == encode("Duration"), entries
assert entries[next(iter(entries))] == encode(today), entries
PY
echo "1 passed, 0 failed"
