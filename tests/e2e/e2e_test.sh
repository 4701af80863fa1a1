#!/usr/bin/env bash
# The real program on a private Xvfb under a real window manager (openbox), driven through the
# keyboard and mouse as a user drives it: keys go to whichever window the window manager made
# active, and which window is active and which lies on top is read from the window manager.
# A stand-in xdg-open first on PATH logs every address the program hands to the browser.
# Usage: e2e_test.sh <executable> <site base address>
set -euo pipefail

exe=$1
base=$2
here=$(cd "$(dirname "$0")" && pwd)
product="$base/ravoz-free-heart-attack-risk-calculator"
caption="Ravoz Heart Attack Risk Calculator v1.25"
title="Ravoz Heart Attack Risk Calculator"

source "$here/common.sh"

# expect WHAT COMMAND...: a check of how a window behaves, given 10 seconds to come true. One that
# fails is reported and the run goes on, so that one run shows every such fault; the test fails
# at the end.
failures=()
failed() {
    echo "FAIL: $1" >&2
    failures+=("$1")
}
expect() {
    local what=$1
    shift
    wait_for 10 "$@" || failed "$what"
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
gone() { ! xwininfo -id "$1"; }
# A menu of the program is open. A drop-down is not a managed window: it is the program's one
# visible window that bypasses the window manager (override-redirect). Its window type says
# nothing, as Qt marks a menu shown again as a normal window.
menu_open() {
    local id
    for id in $(xdotool search --onlyvisible --class DuridOrurOviriViruvoVivaZuradevodi); do
        xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}
# open_menu KEY: opens a menu of the menu bar by its access key and waits until it shows.
open_menu() {
    xdotool key "alt+$1"
    wait_for 10 menu_open || fail "Alt+$1 opened no menu"
}

# What the window manager says, with window ids in decimal as xdotool prints them.
ids() { sed -n 's/.*# //p' | tr ',' ' ' | xargs -r printf '%d\n'; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | ids; }
# The managed windows from bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | ids; }
is_active() { [ "$(active_window)" = "$1" ]; }
on_top() { [ "$(stacking | tail -n 1)" = "$1" ]; }
above() { # above A B: A lies higher than B in the stacking order
    stacking | awk -v a="$1" -v b="$2" '$0 == a { ia = NR } $0 == b { ib = NR }
                                        END { exit !(ia && ib && ia > ib) }'
}

# has_atom WINDOW PROPERTY ATOM: the window's list property holds the atom.
has_atom() { xprop -id "$1" "$2" | grep -Eq "[ =,]$3(,|\$)"; }
# Fixed size: the size hints' minimum and maximum are the same.
fixed_size() {
    local hints min max
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    min=$(sed -n 's/.*minimum size: //p' <<<"$hints")
    max=$(sed -n 's/.*maximum size: //p' <<<"$hints")
    [ -n "$min" ] && [ "$min" = "$max" ]
}
# motif WINDOW minimize|maximize: yes when the window asks the window manager for that function
# and its title bar button, no when it asks for neither, anything else when it asks for one only.
motif() {
    local flags functions decorations function decoration has_function has_button
    read -r flags functions decorations _ < <(xprop -id "$1" _MOTIF_WM_HINTS |
        sed -n 's/.*= //p' | tr -d ',')
    case $2 in
    minimize) function=8 decoration=32 ;;
    maximize) function=16 decoration=64 ;;
    esac
    # Without the flag a field allows everything; its first bit ("all") turns the rest around.
    has_function=1 has_button=1
    if ((flags & 1)); then
        has_function=$(((functions & 1) ^ ((functions & function) != 0)))
    fi
    if ((flags & 2)); then
        has_button=$(((decorations & 1) ^ ((decorations & decoration) != 0)))
    fi
    case $has_function$has_button in
    11) echo yes ;;
    00) echo no ;;
    *) echo "function $has_function button $has_button" ;;
    esac
}
# The window and its frame lie in the middle of the screen, give or take the height of the title
# bar: the program places a window before the window manager has framed it.
centred() {
    local x y width height left right top bottom screen_width screen_height
    read -r x y width height < <(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /Width/ { w = $2 } /Height/ { h = $2 } END { print x, y, w, h }')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.*= //p' | tr -d ',')
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    # Twice the distance between the frame's centre and the screen's.
    local dx=$((2 * (x - left) + width + left + right - screen_width))
    local dy=$((2 * (y - top) + height + top + bottom - screen_height))
    ((dx * dx <= 4 * top * top && dy * dy <= 4 * top * top))
}

# check_message BOX OWNER WHAT: the message box BOX came up in front of its window OWNER, Enter
# closes it, and OWNER is active again.
check_message() {
    expect "$3: the box lies on top" on_top "$1"
    expect "$3: the box is the active window" is_active "$1"
    xdotool key Return
    wait_for 10 gone "$1" || fail "$3: Enter left the box open"
    expect "$3: the window below is active again" is_active "$2"
}

# The control with the keyboard focus, as "role:name", read from the accessibility bus.
focused() { /usr/bin/python3 "$here/focus.py" 2>>"$work/focus.log"; }
# has_focus PATTERN: the control with the focus matches the pattern ("combo box:*").
has_focus() {
    # shellcheck disable=SC2053
    [[ "$(focused)" == $1 ]]
}
# tab_cycle WHAT KEY PATTERN...: the focus is on the first pattern's control; KEY (Tab or
# shift+Tab) takes it to each next one in turn and back to the first.
tab_cycle() {
    local what=$1 key=$2
    shift 2
    wait_for 10 has_focus "$1" || { failed "$what: the focus is on $(focused), not $1"; return; }
    local pattern
    for pattern in "${@:2}" "$1"; do
        xdotool key "$key"
        wait_for 10 has_focus "$pattern" ||
            { failed "$what: $key went to $(focused), not $pattern"; return; }
    done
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


# start_display NAME: a new Xvfb, made the DISPLAY.
start_display() {
    # -noreset: a server that resets when its last client leaves refuses connections meanwhile,
    # and the test starts and ends several clients in a row.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/$1.display" \
        2>"$work/$1-xvfb.log" &
    pids+=("$!")
    wait_for 20 test -s "$work/$1.display" || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/$1.display")"
    export DISPLAY
    # The display is announced once it listens; make sure it also answers before going on.
    wait_for 20 xdpyinfo || fail "the display $DISPLAY does not answer"
}

step "display and window manager"
start_display managed
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=("$!")
# A window manager announces itself on the root window once it manages the screen.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id #'; }
wait_for 20 wm_ready || fail "openbox did not take over the screen"

step "session bus and accessibility bus"
# Where the keyboard focus is inside a window only the accessibility bus tells.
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

export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export BROWSER_LOG="$browser_log"
cat >"$work/bin/xdg-open" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$#" "$*" >>"$BROWSER_LOG"
STANDIN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
settings="$XDG_CONFIG_HOME/DuridOrurOviriViruvoVivaZuradevodi.ini"

step "the main window appears"
"$exe" >"$work/first.log" 2>"$work/first-errors.log" &
app=$!
pids+=("$app")
main=$(wait_window "$caption")
wait_for 10 test -s "$settings" || fail "the first run wrote no settings file"
settings_before=$(sha256sum <"$settings")
[ -e "$XDG_RUNTIME_DIR/DuridOrurOviriViruvoVivaZuradevodi.lock" ] || fail "no instance lock"
wait_for 10 is_active "$main" || fail "the new main window is not the active window"

step "the main window is a fixed window that minimises and does not maximise"
expect "main window: fixed size" fixed_size "$main"
[ "$(motif "$main" minimize)" = yes ] || failed "main window: minimise $(motif "$main" minimize)"
[ "$(motif "$main" maximize)" = no ] || failed "main window: maximise $(motif "$main" maximize)"
# The window manager's own verdict follows.
expect "main window: the window manager offers no maximising" \
    eval "! has_atom $main _NET_WM_ALLOWED_ACTIONS '_NET_WM_ACTION_MAXIMIZE_(HORZ|VERT)'"
expect "main window: the window manager offers no resizing" \
    eval "! has_atom $main _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_RESIZE"
expect "main window: the window manager offers minimising" \
    has_atom "$main" _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_MINIMIZE
expect "main window: centred" centred "$main"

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
pids+=("$second")
box=$(wait_window "$title")
check_message "$box" "$main" "second launch"
ended "$second" 10
[ "$status" = 0 ] || fail "the second instance ended with status $status"
[ "$(sha256sum <"$settings")" = "$settings_before" ] || fail "the second instance touched the settings"
kill -0 "$app" || fail "the first instance ended"
[ "$(xdotool search --onlyvisible --name "^$caption\$" | wc -l)" = 1 ] || fail "a second main window"

step "Tab goes round the focus order of the step in front, and nothing else"
# A list is named by its chosen entry.
age="text:Enter Age" sex="combo box:Male" quiz="push button:Take the Heart Attack Risk Quiz"
tab_cycle "Personal Details" Tab "$age" "$sex" "$quiz"
tab_cycle "Personal Details" shift+Tab "$age" "$quiz" "$sex"

step "a pass through the quiz by keyboard"
xdotool type --delay 30 "50"
xdotool key Tab Tab Return
# The answer list has the focus.
answers="combo box:*" next_question="push button:Next Question"
tab_cycle "Questions" Tab "$answers" "$next_question"
tab_cycle "Questions" shift+Tab "$answers" "$next_question"
# Tab goes on to Next Question, which Space presses six times (a key press is handled before the
# next one, so no pause is needed between them).
xdotool key Tab space space space space space space
tab_cycle "Result" Tab "push button:Main Screen"
# The result leaves the focus on Main Screen: Enter goes back to the age box, where a letter
# is refused with a message. Had the pass stopped short, no message would come.
xdotool key Return
xdotool type "x"
refusal=$(wait_window "$title")
check_message "$refusal" "$main" "a letter in the age box"
# The window has neither a default nor a cancel button: Enter and Escape are typed keys of the
# age box, refused alike.
for key in Return Escape; do
    xdotool key "$key"
    refusal=$(wait_window "$title")
    check_message "$refusal" "$main" "$key in the age box"
done

step "Help, About Software shows the About box over the main window"
open_menu h
xdotool key a
about=$(wait_window "$caption" "$main")
expect "About box: on top" on_top "$about"
expect "About box: active" is_active "$about"
expect "About box: a dialog" has_atom "$about" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DIALOG
expect "About box: modal" has_atom "$about" _NET_WM_STATE _NET_WM_STATE_MODAL
# Qt marks no window to skip the taskbar; a taskbar leaves out a window that is transient for
# another, as the About box is for the program's windows.
expect "About box: transient, so left out of the taskbar" \
    eval "xprop -id $about WM_TRANSIENT_FOR | grep -q 'window id #'"
expect "About box: fixed size" fixed_size "$about"
[ "$(motif "$about" minimize)" = no ] || failed "About box: minimise $(motif "$about" minimize)"
[ "$(motif "$about" maximize)" = no ] || failed "About box: maximise $(motif "$about" maximize)"
expect "About box: centred" centred "$about"
# No label or link takes the focus: Tab stays on OK.
tab_cycle "About box" Tab "push button:OK"
tab_cycle "About box" shift+Tab "push button:OK"
xdotool key Return
wait_for 10 gone "$about" || fail "Enter left the About box open"
expect "About box: the main window is active again" is_active "$main"

step "Help, Online Help opens the help page"
open_menu h
xdotool key o
wait_for 10 has_opened 1 || fail "no page was opened"
[ "$(address 1)" = "$product/ssd.php?page=help-web-page" ] || fail "opened $(address 1)"

step "File, Exit opens the exit window, which takes over the focus"
wait_for 10 is_active "$main" || fail "the main window is not active"
open_menu f
xdotool key x
exit_window=$(wait_window "$caption" "$main")
wait_for 10 gone "$main" || fail "the main window stayed"
# The user closed the main window: the program hands the focus on to the exit window.
expect "exit window: active" is_active "$exit_window"
expect "exit window: on top" on_top "$exit_window"
expect "exit window: always on top" has_atom "$exit_window" _NET_WM_STATE _NET_WM_STATE_ABOVE
expect "exit window: fixed size" fixed_size "$exit_window"
expect "exit window: centred" centred "$exit_window"

step "Tab goes round the exit window's focus order, down to the message box below the form"
exit_order=("push button:Exit" "*:Click Here To Visit *" "*:Program icon" "text:Your Name"
    "push button:Refer A Friend Now" "text:Your Email Address" "text:Friend's Email Address"
    "text:Friend's Name" "text:Your Message")
tab_cycle "exit window" Tab "${exit_order[@]}"
backwards=("${exit_order[0]}")
for ((i = ${#exit_order[@]} - 1; i > 0; i--)); do
    backwards+=("${exit_order[i]}")
done
tab_cycle "exit window" shift+Tab "${backwards[@]}"

step "the refer-a-friend form refuses the untouched form with a message on top"
# Both addresses still hold their placeholder texts, which have no "@".
xdotool key alt+n
refusal=$(wait_window "$title")
check_message "$refusal" "$exit_window" "referral of the untouched form"
has_opened 2 && fail "the untouched form was sent"
# The access key took the focus to its button, where it is again once the box has closed.
expect "the focus back on Refer A Friend Now" has_focus "push button:Refer A Friend Now"

step "a referral through the form"
wait_for 10 is_active "$exit_window" || fail "the exit window is not active"
xdotool key shift+Tab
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

step "a second copy's message stands above the always-on-top exit window"
# Where the exit window lies, how large it is, and what it says, before and after.
exit_window_state() {
    xwininfo -id "$exit_window" | grep -E 'Absolute|Width|Height|Map State'
    xprop -id "$exit_window" WM_NAME _NET_WM_STATE
}
wait_for 10 is_active "$exit_window" || fail "the exit window is not active"
exit_state_before=$(exit_window_state)
"$exe" >"$work/second-at-exit.log" 2>&1 &
second=$!
pids+=("$second")
box=$(wait_window "$title")
expect "second copy at the exit window: the box lies above the exit window" \
    above "$box" "$exit_window"
# Enter goes to the box only if it has the keyboard; otherwise it would press a button of the
# exit window.
check_message "$box" "$exit_window" "second copy at the exit window"
ended "$second" 10
[ "$status" = 0 ] || fail "the second copy at the exit window ended with status $status"
[ "$(exit_window_state)" = "$exit_state_before" ] || fail "the exit window changed:
$exit_state_before
$(exit_window_state)"
has_opened 3 && fail "Enter reached the exit window: $(address 3)"
expect "exit window: on top again" on_top "$exit_window"

step "Exit ends the program"
wait_for 10 is_active "$exit_window" || fail "the exit window is not active"
xdotool key alt+x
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

step "closed from outside while the user works in another program"
# The settings now hold today's date: no update reminder comes first.
"$exe" >"$work/third.log" 2>"$work/third-errors.log" &
app=$!
pids+=("$app")
main=$(wait_window "$caption")
xmessage -title "Another program" -geometry +10+10 "Another program" >"$work/xmessage.log" 2>&1 &
pids+=("$!")
other=$(wait_window "Another program")
# The user clicks into the other program's window.
xdotool mousemove --window "$other" 5 5 click 1
wait_for 10 is_active "$other" || fail "a click did not activate the other program"
# A taskbar's Close asks the window manager, which asks the program.
wmctrl -i -c "$main"
exit_window=$(wait_window "$caption" "$main")
wait_for 10 gone "$main" || fail "the main window stayed"
expect "exit window: always on top" on_top "$exit_window"
expect "exit window: the other program keeps the focus" is_active "$other"
xdotool mousemove --window "$other" 5 5 click 1
# What must not happen is that the click raises the other program above the exit window: a fixed
# pause gives the window manager the time to do it, were it to.
sleep 0.3
expect "exit window: stays above the other program when that is clicked" \
    above "$exit_window" "$other"
expect "exit window: the other program keeps the focus" is_active "$other"
wmctrl -i -c "$exit_window"
ended "$app" 10
[ "$status" = 0 ] || fail "the program closed from outside ended with status $status"

step "with no window manager, the program itself hands the focus to the exit window"
# Under openbox the focus would pass to the exit window anyway, as the window shown last; on a
# bare server nothing but the program moves the focus. The test gives the main window the focus
# that a window manager would.
start_display bare
"$exe" >"$work/bare.log" 2>"$work/bare-errors.log" &
app=$!
pids+=("$app")
main=$(wait_window "$caption")
xdotool windowfocus --sync "$main"
open_menu f
xdotool key x
exit_window=$(wait_window "$caption" "$main")
wait_for 10 gone "$main" || fail "the main window stayed"
has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
expect "bare server: the exit window has the focus" has_focus "$exit_window"
xdotool windowfocus --sync "$exit_window"
xdotool key alt+x
ended "$app" 10
[ "$status" = 0 ] || fail "the program on the bare server ended with status $status"

step "the program wrote nothing on its standard error"
for log in first-errors third-errors bare-errors; do
    [ ! -s "$work/$log.log" ] || failed "the program wrote on its standard error ($log.log)"
done

if [ ${#failures[@]} -gt 0 ]; then
    printf 'failed: %s\n' "${failures[@]}" >&2
    fail "${#failures[@]} window checks failed"
fi
echo "1 passed, 0 failed"
