#!/usr/bin/env bash
# Runs a command on a virtual X server of its own: on_virtual_screen.sh COMMAND [ARGS...]
# The server picks a free display itself (-displayfd), so tests started at the same time never
# share or lose a display, as they can when each looks for a free number first. It does not reset
# when its last client leaves: a check that polls for a window connects and leaves again and again
# while the program starts, and a program connecting during such a reset was refused.
set -euo pipefail
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 600); do
  [ -s "$ready" ] && break
  kill -0 "$server" 2>/dev/null || { echo "the virtual X server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$ready" ] || { echo "the virtual X server gave no display" >&2; exit 1; }
DISPLAY=:$(head -n1 "$ready") "$@"
