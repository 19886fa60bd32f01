#!/usr/bin/env bash
# Which command-line arguments of scripts/wine, scripts/scene and scripts/render name paths,
# and how each path is made reachable inside the environment (or refused).
#   path_share_test.sh PROJECT_DIR
set -euo pipefail
source "$1/scripts/lib/paths.sh"

failures=0
expect() {
  local what=$1 got=$2 wanted=$3
  if [ "$got" != "$wanted" ]; then
    printf 'FAIL %s: got "%s", wanted "%s"\n' "$what" "$got" "$wanted"
    failures=$((failures + 1))
  fi
}

# Argument -> the path it names ("" for none).
while IFS='|' read -r arg wanted; do
  expect "path_argument_value $arg" "$(path_argument_value "$arg")" "$wanted"
done <<'CASES'
scene.json|
--at|
1,4|
--size=640x360|
/tmp/out|/tmp/out
--out=/tmp/out|/tmp/out
-o|
../out|../out
a/../../b|a/../../b
--out=../b|../b
/S|
/dev|/dev
CASES

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/project/build" "$root/work" "$root/other/sub"
project=$root/project
cwd=$root/work

# Path (relative to the current folder) -> how it is shared.
while IFS='|' read -r path wanted; do
  expect "path_share $path" "$(path_share "$path" "$cwd" "$project")" "$wanted"
done <<CASES
scene.json|visible
sub/../out.png|visible
$project/build/x.dds|visible
../project/new/x.dds|visible
../other/out.png|mount $root/other
$root/other/sub/new/deeper/f.png|mount $root/other/sub
../other/sub/../../projectX/f|mount $root
/dev/null|visible
/usr/share/x|refuse it lies in /usr, which the environment has its own copy of
/var/tmp/x|refuse it lies in /var, which the environment has its own copy of
/tmp/no-such-folder-$$/out.png|refuse none of its folders below /tmp exists; create its folder first
/no-such-folder-$$/x|refuse none of its folders below / exists; create its folder first
CASES

# A current folder of / would otherwise count every path as visible.
expect "path_share from /" "$(path_share /usr/x / "$project")" \
  "refuse it lies in /usr, which the environment has its own copy of"

[ "$failures" = 0 ] && echo "all cases pass"
[ "$failures" = 0 ]
