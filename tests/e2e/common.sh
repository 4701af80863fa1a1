# What both end-to-end tests share: a work folder removed at the end with every process the test
# started, failing with the logs, and bounded waiting. Sourced, not run.

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# fail WHAT: ends the test, showing every log the test keeps in its work folder.
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}
step() { echo "-- $*"; }

# wait_for SECONDS COMMAND...: polls until the command succeeds; fails when the time is up.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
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

# A home, its configuration, cache and data folders, a runtime folder and a folder for temporary
# files of the test's own, for the program and every server the test starts.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state"
export XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR" "$work/bin"
chmod 700 "$XDG_RUNTIME_DIR"
