#!/usr/bin/env bash
# Runs `vantrel -createexe LIST` on the X display of the caller (a virtual one), waits until the
# slide-show builder's window is shown and its picture has settled, and saves a picture of the
# screen. Each wait is for an event, however long it takes on a busy machine; the test's time
# limit ends a run whose window never comes.
# Usage: createexe_check.sh VANTREL SAMPLE_FOLDER OUTPUT.png
set -euo pipefail
program=$1 samples=$2 output=$3
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/home"
printf '%s\r\n%s\r\n' "$samples/photo.bmp" "$samples/sunset.jpg" > "$work/list.txt"
VANTREL_HOME="$work/home" "$program" -createexe "$work/list.txt" &
pid=$!

source "$(dirname "$0")/../gui_support/wait_for_window.sh"
wait_for_window "Create Slideshow" "$pid"

# Painting has ended when two pictures of the screen in a row are the same.
capture() { import -window root -depth 8 "rgb:$1"; }
capture "$work/before.rgb"
until capture "$work/after.rgb" && cmp -s "$work/before.rgb" "$work/after.rgb"; do
  mv "$work/after.rgb" "$work/before.rgb"
done
mkdir -p "$(dirname "$output")"
import -window root "$output"
