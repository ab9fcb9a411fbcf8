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

# The window exists before it is mapped; it counts once the server shows it.
window_shown() {
  local state
  state=$(xwininfo -name "Create Slideshow" 2>/dev/null) || return 1
  [[ $state == *IsViewable* ]]
}
until window_shown; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "vantrel ended before its window opened" >&2
    exit 1
  fi
  sleep 0.1
done

# Painting has ended when two pictures of the screen in a row are the same.
capture() { import -window root -depth 8 "rgb:$1"; }
capture "$work/before.rgb"
until capture "$work/after.rgb" && cmp -s "$work/before.rgb" "$work/after.rgb"; do
  mv "$work/after.rgb" "$work/before.rgb"
done
mkdir -p "$(dirname "$output")"
import -window root "$output"
