#!/bin/sh
# The wine prefix the Windows tests run in, fresh for every test run, with a private X server for
# the tests that show windows.
#
#   wine_prefix.sh setup   STATE   removes what an earlier run left in STATE, starts an Xvfb and a
#                                  wine server, and creates STATE/prefix with the fonts of
#                                  wine_fonts.sh
#   wine_prefix.sh run     STATE COMMAND...
#                                  runs COMMAND on that X server (the emulator of every test)
#   wine_prefix.sh cleanup STATE   ends that prefix's wine server and the Xvfb
#
# STATE also keeps the X display number, the X server's process id and the logs of both starts.
set -eu

action=$1
state=$2
shift 2
prefix=$state/prefix

export WINEPREFIX="$prefix" WINEDEBUG=-all
# A home and a folder for temporary files of the run's own, for wine and the Xvfb: wine's server
# keeps its socket and lock under TMPDIR (every wine program of the prefix must see the same), and
# wine links the prefix's user folders to those of the home.
export HOME="$state/home" XDG_CONFIG_HOME="$state/home/.config" XDG_CACHE_HOME="$state/home/.cache"
export XDG_DATA_HOME="$state/home/.local/share" XDG_STATE_HOME="$state/home/.local/state"
export TMPDIR="$state/tmp"
# No .NET or HTML engine: wine would offer to download them while it creates the prefix. No menu
# builder: it would copy the prefix's Start-menu shortcuts and file types into the desktop menu and
# icons under the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Ends the Xvfb this script started, if it still runs: only a process of that id that is an Xvfb.
stop_xvfb() {
    if [ -f "$state/xvfb.pid" ]; then
        pid=$(cat "$state/xvfb.pid")
        if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
            kill "$pid" 2>/dev/null || true
        fi
        rm -f "$state/xvfb.pid"
    fi
}

# Ends the prefix's wine server and removes its folder, which the server leaves behind.
stop_wineserver() {
    if [ -d "$prefix" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    rm -rf "$TMPDIR"
}

case $action in
setup)
    stop_wineserver
    stop_xvfb
    rm -rf "$state"
    mkdir -p "$state" "$HOME" "$TMPDIR"

    # Xvfb picks a free display itself and writes its number once it accepts clients. Its output
    # goes to a log, so that nothing of it keeps CTest waiting for the end of this test's output.
    : >"$state/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$state/display" \
        </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    tries=0
    until grep -q '^[0-9]' "$state/display"; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
            echo "Xvfb did not start:" >&2
            cat "$state/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$(cat "$state/display")"

    # One server for the whole run instead of one per test; it ends by itself 30 seconds after its
    # last program, should the cleanup never run.
    mkdir "$prefix"
    wineserver -p30 </dev/null >/dev/null 2>&1
    wineboot -i </dev/null >"$state/wineboot.log" 2>&1 || {
        cat "$state/wineboot.log" >&2
        exit 1
    }
    # No window manager runs on the X server: wine places its windows itself, instead of waiting
    # up to a second for a window manager whenever a window shows or hides.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
        </dev/null >>"$state/wineboot.log" 2>&1
    sh "$(dirname "$0")/wine_fonts.sh" "$prefix"
    echo "wine prefix $prefix ready, X display $DISPLAY"
    ;;
run)
    if [ ! -s "$state/display" ]; then
        echo "no wine prefix: the test wine_prefix_setup has not run" >&2
        exit 1
    fi
    export DISPLAY=":$(cat "$state/display")"
    exec "$@"
    ;;
cleanup)
    stop_wineserver
    stop_xvfb
    ;;
*)
    echo "usage: wine_prefix.sh setup|run|cleanup STATE [COMMAND...]" >&2
    exit 2
    ;;
esac
