#!/usr/bin/env bash
# Runs a Windows test program on a virtual screen of two monitors of different shapes side by
# side (Xinerama: 1024x768, then 600x800 to its right), then puts the session's Wine server back
# on the session's screen for the tests that follow. Windows tests take turns, so the server can
# be moved for the time of this one.
#   on-two-screens.sh PROGRAM [ARGS...]
source "$PROJECT_DIR/scripts/lib/session.sh"

session_display=${DISPLAY:?needs the session of the Windows tests}

# The server and Wine's helper processes must not hold ctest's output open.
restart_wine() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1 || die "Wine could not start (wineboot failed)"
}

back_to_session() {
  export DISPLAY=$session_display
  restart_wine
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
trap back_to_session EXIT

VIVISTRA_SCREENS="1024x768 600x800" start_display
restart_wine
status=0
VIVISTRA_EXPECTED_MONITORS=2 wine "$@" || status=$?
exit "$status"
