#!/bin/sh
# Runs a test program on its own virtual X server (Xvfb, 1280x900) with the
# openbox window manager, so that focus, stacking and window frames are real.
#   run-on-x-server.sh PROGRAM [ARG...]
if [ "${GLYPHNOTE_ON_X_SERVER:-}" != 1 ]; then
    GLYPHNOTE_ON_X_SERVER=1 exec xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# GLYPHNOTE_WM_WAITER names a program that returns once the window manager runs.
if [ -n "${GLYPHNOTE_WM_WAITER:-}" ] && ! "$GLYPHNOTE_WM_WAITER"; then
    echo "no window manager came up" >&2
    kill "$wm" 2>/dev/null
    exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
