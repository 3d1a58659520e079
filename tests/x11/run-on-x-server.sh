#!/bin/sh
# Runs a test program on a virtual X server of its own (Xvfb, 1280x900) with the
# openbox window manager, so that focus, stacking and window frames are real.
#   run-on-x-server.sh PROGRAM [ARG...]
# The server picks a free display number itself (-displayfd), under the lock
# file every X server takes, so any number of these run side by side. It takes
# connections on its local socket only, from clients that hold this run's
# cookie (in a private authority file that XAUTHORITY names for the program).
# GLYPHNOTE_WM_WAITER names a program that returns once the window manager
# manages new windows (wait_for_window_manager).
set -u

work=$(mktemp -d "${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}/x-server.XXXXXX") || exit 1
server=
wm=
program=
finish() {
    if [ -n "$program" ]; then
        kill "$program" 2>/dev/null
        wait "$program" 2>/dev/null
    fi
    if [ -n "$wm" ]; then
        kill "$wm" 2>/dev/null
        wait "$wm" 2>/dev/null
    fi
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$work/server-authority"
: >"$work/authority"
# The server takes every cookie of its authority file, whatever display it names,
# so the cookie can be given before the display number is known.
xauth -q -f "$work/server-authority" add :0 . "$cookie" || exit 1
# The server writes its display number to the pipe once it takes connections.
mkfifo "$work/display" || exit 1
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -auth "$work/server-authority" \
    3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
number=
read -r number <"$work/display"
case "$number" in
    '' | *[!0-9]*)
        echo "the virtual X server did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
        ;;
esac
export DISPLAY=":$number"
export XAUTHORITY="$work/authority"
xauth -q add "$DISPLAY" . "$cookie" || exit 1
export QT_QPA_PLATFORM=xcb

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
if [ -n "${GLYPHNOTE_WM_WAITER:-}" ] && ! "$GLYPHNOTE_WM_WAITER"; then
    echo "no window manager came up on $DISPLAY" >&2
    exit 1
fi
# Run in the background so that a signal to this script is acted on at once,
# ending the program, the window manager and the server.
"$@" &
program=$!
wait "$program"
status=$?
program=
exit "$status"
