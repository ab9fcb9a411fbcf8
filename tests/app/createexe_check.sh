#!/usr/bin/env bash
# Runs `vantrel -createexe LIST` on the X display of the caller (xvfb-run) and waits for the
# slide-show builder's window; saves a picture of the screen with it open.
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
for _ in $(seq 100); do
  if xwininfo -root -tree | grep -q '"Create Slideshow"'; then
    sleep 0.5  # let the thumbnails paint
    mkdir -p "$(dirname "$output")"
    import -window root "$output"
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "vantrel ended before its window opened" >&2
    exit 1
  fi
  sleep 0.2
done
echo 'no window "Create Slideshow" within 20 s' >&2
exit 1
