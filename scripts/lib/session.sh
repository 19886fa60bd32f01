# Sourced inside the test environment: the builds, and the virtual screen with a Wine session.
# stop_session runs on exit, so no Xvfb or Wine process outlives the script that started them.

set -euo pipefail
: "${PROJECT_DIR:?run inside the environment (scripts/lib/common.sh: in_env)}"

BUILD_DIR=${VIVISTRA_BUILD_DIR:-$PROJECT_DIR/build}
XVFB_PID=

say() { printf '%s: %s\n' "$(basename "$0")" "$*" >&2; }
die() { printf '%s: error: %s\n' "$(basename "$0")" "$*" >&2; exit 1; }

# configure_build NAME [cmake options...]: configures build/NAME with Ninja and the compiler
# cache; again only when the options changed (a plain rebuild needs no configure step).
configure_build() {
  local name=$1
  shift
  local dir=$BUILD_DIR/$name
  local -a options=(-G Ninja "$@")
  if command -v ccache >/dev/null; then
    options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  local stamp=$dir/.vivistra-configured
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${options[*]}" ]; then
    cmake -S "$PROJECT_DIR" -B "$dir" "${options[@]}" >/dev/null
    printf '%s' "${options[*]}" >"$stamp"
  fi
}

# The scene compiler that the Windows and fuzz trees run on the build machine: the native
# tree's when it has been built, so those trees need no copy of their own. It is brought up
# to date first: a tree built alone must not compile its scenes with yesterday's compiler.
host_scene_tool_option() {
  local tool=$BUILD_DIR/native/tools/vivistra-scene
  if [ -x "$tool" ] && ! cmake --build "$BUILD_DIR/native" --target vivistra-scene >&2; then
    echo "-DVIVISTRA_HOST_SCENE_TOOL="
  elif [ -x "$tool" ]; then echo "-DVIVISTRA_HOST_SCENE_TOOL=$tool"; else echo "-DVIVISTRA_HOST_SCENE_TOOL="; fi
}

# The scene compiler the configured Windows tree runs: the one it was given, or its own copy.
windows_scene_tool() {
  local given
  given=$(sed -n 's/^VIVISTRA_HOST_SCENE_TOOL:FILEPATH=//p' "$BUILD_DIR/windows/CMakeCache.txt" 2>/dev/null)
  if [ -n "$given" ]; then echo "$given"; else echo "$BUILD_DIR/windows/host-tools/tools/vivistra-scene"; fi
}

configure_native() {
  configure_build native -DCMAKE_BUILD_TYPE=Debug -DVIVISTRA_SANITIZE=ON
}

configure_windows() {
  configure_build windows -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PROJECT_DIR/cmake/mingw-w64-x86_64.cmake" "$(host_scene_tool_option)"
}

configure_fuzz() {
  configure_build fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIVISTRA_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "$(host_scene_tool_option)"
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
