#!/usr/bin/env bash
# The desktop entry is valid and names the program as the rest of the desktop integration does.
# Usage: desktop_entry_test.sh <file.desktop> <application id> <executable name>
set -euo pipefail

entry=$1
id=$2
exe=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(basename "$entry")" = "$id.desktop" ] || fail "the entry is not named $id.desktop"

# desktop-file-validate passes entries with warnings and hints, such as one that has no main
# category and lands in a menu's catch-all section. Anything it says fails here.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

# The value of KEY in the [Desktop Entry] group.
value() {
    awk -F= -v key="$1" '
        /^\[/ { group = $0 }
        group == "[Desktop Entry]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }
    ' "$entry"
}
expect() {
    local actual
    actual=$(value "$1")
    [ "$actual" = "$2" ] || fail "$1 is \"$actual\", expected \"$2\""
}
expect Type Application
expect Name "Ravoz Heart Attack Risk Calculator"
expect Icon "$id"
# The program reads no command line: the entry passes it no files or addresses.
expect Exec "$exe"
expect TryExec "$exe"
expect Terminal false
# Qt names the X11 window class after the executable; this is how the desktop ties the window to
# its entry when no compositor reads the desktop file name.
expect StartupWMClass "$exe"
echo "ok: $entry"
