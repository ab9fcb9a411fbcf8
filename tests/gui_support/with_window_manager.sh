#!/usr/bin/env bash
# Runs a command with a window manager (openbox) on the X server of $DISPLAY:
# with_window_manager.sh COMMAND [ARGS...]. Some faults show only where a window manager
# configures, focuses and decorates the windows, never on a bare virtual X server. The manager
# keeps its settings in a folder of its own, so managers of tests run at the same time share
# nothing, and it ends with the command. The command's exit status is the script's.
set -euo pipefail
: "${DISPLAY:?no X server: run it under on_virtual_screen.sh}"
state=$(mktemp -d)
XDG_CONFIG_HOME=$state/config XDG_CACHE_HOME=$state/cache XDG_DATA_HOME=$state/data \
  openbox --sm-disable >"$state/log" 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; rm -rf "$state"' EXIT
# A manager that has taken the screen names its check window on the root window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  kill -0 "$manager" 2>/dev/null || { echo "the window manager did not start:" >&2; cat "$state/log" >&2; exit 1; }
  sleep 0.1
done
VANTREL_WINDOW_MANAGER=openbox "$@"
