# shellcheck shell=sh
# Sourced by run.sh and window.sh: a private Xvfb on the first free display from :71 on.
# Sets DISPLAY and stops the server on exit; a display given in COURSE_BENCH_DISPLAY is used
# as it is. -noreset: the server would otherwise reset (and refuse connections for a moment)
# each time its last client leaves, between two runs.

xvfb_pid=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}

start_xvfb() {
  if [ -n "${COURSE_BENCH_DISPLAY:-}" ]; then
    DISPLAY=$COURSE_BENCH_DISPLAY
    export DISPLAY
    return
  fi
  n=71
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
    n=$((n + 1))
    if [ "$n" -gt 199 ]; then echo "no free X display from :71 to :199" >&2; exit 1; fi
  done
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  trap stop_xvfb EXIT
  trap 'stop_xvfb; exit 130' INT TERM
  DISPLAY=":$n"
  export DISPLAY
  tries=0
  until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "Xvfb on $DISPLAY did not start" >&2; exit 1; fi
    sleep 0.05
  done
  COURSE_BENCH_DISPLAY=$DISPLAY
  export COURSE_BENCH_DISPLAY
}
