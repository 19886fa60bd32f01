# Shared by the scripts in scripts/: where the test environment lives and how to enter it.
# Sourced, not run. Every build, test and Wine run happens inside the environment:
# on a Debian 13 host that is the host itself, on Debian 12 a Debian 13 chroot.

set -euo pipefail

PROJECT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
CACHE_DIR=${VIVISTRA_CACHE:-/var/cache/vivistra}
CHROOT_DIR=$CACHE_DIR/trixie
# The compiler cache shared by every tree and every checkout on this machine; inside the
# environment it is at the same path.
CCACHE_HOST_DIR=$CACHE_DIR/ccache
ALSA_NULL_CONFIG=/etc/vivistra-alsa-null.conf

say() { printf '%s: %s\n' "$(basename "$0")" "$*" >&2; }
die() { printf '%s: error: %s\n' "$(basename "$0")" "$*" >&2; exit 1; }

host_debian_major() {
  local version
  version=$(cat /etc/debian_version 2>/dev/null || echo unknown)
  case "$version" in
    13* | trixie*) echo 13 ;;
    12* | bookworm*) echo 12 ;;
    *) echo "$version" ;;
  esac
}

# The root of the environment as seen from the host ("" when the host is the environment).
env_root() {
  if [ "$(host_debian_major)" = 13 ]; then echo ""; else echo "$CHROOT_DIR"; fi
}

# Paths inside the environment.
ENV_WINEPREFIX=/var/lib/vivistra/wine

# Variables every command inside the environment gets.
env_variables() {
  echo "HOME=/root"
  echo "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
  echo "LANG=C.UTF-8"
  echo "TERM=${TERM:-dumb}"
  echo "CI=${CI:-}"
  echo "PROJECT_DIR=$PROJECT_DIR"
  echo "VIVISTRA_BUILD_DIR=${VIVISTRA_BUILD_DIR:-}"
  echo "VIVISTRA_TREES=${VIVISTRA_TREES:-}"
  echo "WINEPREFIX=$ENV_WINEPREFIX"
  echo "WINEARCH=win64"
  echo "WINEDEBUG=-all"
  echo "WINEDLLOVERRIDES=mscoree,mshtml="
  echo "ALSA_CONFIG_PATH=$ALSA_NULL_CONFIG"
  # Paths below the checkout are hashed relative to it, so a fresh clone in another folder
  # reuses what an earlier one compiled.
  echo "CCACHE_DIR=$CCACHE_HOST_DIR"
  echo "CCACHE_BASEDIR=$PROJECT_DIR"
  echo "CCACHE_NOHASHDIR=1"
  echo "CCACHE_MAXSIZE=${VIVISTRA_CCACHE_SIZE:-5G}"
  echo "VIVISTRA_SETUP_SECONDS=${VIVISTRA_SETUP_SECONDS:-}"
}

source "$PROJECT_DIR/scripts/lib/paths.sh"

# Folders outside the project and the current folder that in_env binds at their own paths.
SHARED_DIRS=()

# share_path_arguments ARGS...: makes every path the arguments name reachable inside the
# environment (adding to SHARED_DIRS), or ends the script naming the path that cannot be.
share_path_arguments() {
  [ -n "$(env_root)" ] || return 0
  local arg path share
  for arg in "$@"; do
    path=$(path_argument_value "$arg")
    [ -n "$path" ] || continue
    share=$(path_share "$path" "$(pwd)" "$PROJECT_DIR")
    case "$share" in
      visible) ;;
      mount\ *) SHARED_DIRS+=("${share#mount }") ;;
      *) die "cannot pass $path to the environment: ${share#refuse }. Use a path in the project or the current folder." ;;
    esac
  done
}

# Runs a command inside the environment, in a private mount and PID namespace: every mount
# and every process started inside (Wine, Xvfb) ends when the command ends, whatever happens.
# The project directory and the current directory are visible at their own paths.
in_env() {
  local root workdir
  root=$(env_root)
  workdir=$(pwd)
  local -a variables
  mapfile -t variables < <(env_variables)
  mkdir -p "$CCACHE_HOST_DIR"
  if [ -z "$root" ]; then
    unshare --mount --pid --fork --mount-proc --propagation private -- \
      env -i "${variables[@]}" bash -c 'cd "$1" && shift && exec "$@"' in_env "$workdir" "$@"
    return
  fi
  unshare --mount --pid --fork --propagation private -- \
    bash -c '
      set -e
      root=$1 project=$2 workdir=$3 ccache=$4 shared=$5; shift 5
      mount --bind /dev "$root/dev"
      mount --bind /dev/pts "$root/dev/pts"
      mount -t proc proc "$root/proc"
      mount --bind /sys "$root/sys"
      mount -t tmpfs tmpfs "$root/tmp"
      mount -t tmpfs tmpfs "$root/dev/shm"
      cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
      mkdir -p "$root$project"
      mount --bind "$project" "$root$project"
      mkdir -p "$root$ccache"
      mount --bind "$ccache" "$root$ccache"
      case "$workdir/" in
        "$project"/*) ;;
        /) ;;
        *) mkdir -p "$root$workdir"; mount --bind "$workdir" "$root$workdir" ;;
      esac
      while IFS= read -r dir; do
        [ -n "$dir" ] || continue
        mkdir -p "$root$dir"
        mount --bind "$dir" "$root$dir"
      done <<<"$shared"
      exec chroot "$root" /usr/bin/env -i "$@"
    ' in_env "$root" "$PROJECT_DIR" "$workdir" "$CCACHE_HOST_DIR" \
    "$(printf '%s\n' "${SHARED_DIRS[@]}")" \
    "${variables[@]}" bash -c 'cd "$1" && shift && exec "$@"' in_env "$workdir" "$@"
}
