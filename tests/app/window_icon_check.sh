#!/usr/bin/env bash
# Starts the desktop program with a fresh per-user folder on the X display of the caller (a
# virtual one), waits until its main window is shown and prints the sizes of the icon that the
# window offers the window manager (_NET_WM_ICON), one "Icon (W x H)" a line. Each wait is for an
# event; the caller's time limit ends a run whose window never comes.
# Usage: window_icon_check.sh VANTREL
set -euo pipefail
program=$1
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
VANTREL_HOME="$work" QT_QPA_PLATFORM=xcb "$program" &
pid=$!

source "$(dirname "$0")/../gui_support/wait_for_window.sh"
wait_for_window "Vantrel 5.2" "$pid"
xprop -name "Vantrel 5.2" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' || true
