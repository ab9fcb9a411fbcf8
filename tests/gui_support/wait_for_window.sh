# Sourced by the checks that run a program on a virtual X server.
# wait_for_window TITLE PID: returns once the window of that title is shown (it exists before it
# is mapped; it counts once the server shows it); fails when the program ends first. The wait is
# for the event, however long it takes; the caller's time limit ends a run whose window never comes.
wait_for_window() {
  local title=$1 pid=$2 state
  until state=$(xwininfo -name "$title" 2>/dev/null) && [[ $state == *IsViewable* ]]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before its window \"$title\" opened" >&2
      return 1
    fi
    sleep 0.1
  done
}
