# Sourced inside the test environment: the builds, and the virtual screen with a Wine session.
# stop_session runs on exit, so no Xvfb or Wine process outlives the script that started them.

set -euo pipefail
: "${PROJECT_DIR:?run inside the environment (scripts/lib/common.sh: in_env)}"

BUILD_DIR=${VIVISTRA_BUILD_DIR:-$PROJECT_DIR/build}
XVFB_PID=

say() { printf '%s: %s\n' "$(basename "$0")" "$*" >&2; }
die() { printf '%s: error: %s\n' "$(basename "$0")" "$*" >&2; exit 1; }

# configure_build NAME [cmake options...]: configures build/NAME once, with Ninja.
configure_build() {
  local name=$1
  shift
  if [ ! -f "$BUILD_DIR/$name/build.ninja" ]; then
    cmake -S "$PROJECT_DIR" -B "$BUILD_DIR/$name" -G Ninja "$@" >/dev/null
  fi
}

configure_native() {
  configure_build native -DCMAKE_BUILD_TYPE=Debug -DVIVISTRA_SANITIZE=ON
}

configure_windows() {
  configure_build windows -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PROJECT_DIR/cmake/mingw-w64-x86_64.cmake"
}

configure_fuzz() {
  configure_build fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIVISTRA_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
}

# A virtual screen on the first free display; DISPLAY points at it.
start_display() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${VIVISTRA_SCREEN:-1024x768x24}" -nolisten tcp \
    3>"$display_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  [ -s "$display_file" ] || die "the virtual screen (Xvfb) did not start"
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
}

# A persistent Wine server for this session. Runs take turns on the shared prefix.
start_wine() {
  exec 8>"$WINEPREFIX/.vivistra-lock"
  if ! flock -n 8; then
    say "waiting for another Wine run on this machine to finish"
    flock 8
  fi
  wineserver -p
  wine wineboot >/dev/null 2>&1 || die "Wine could not start (wineboot failed)"
}

stop_session() {
  if [ -n "${WINEPREFIX:-}" ] && command -v wineserver >/dev/null; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

start_session() {
  trap stop_session EXIT
  start_display
  start_wine
}
