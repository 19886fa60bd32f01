# Sourced: decides how a path given on the command line becomes visible inside the
# environment. Only the project and the current folder are there by themselves; a tool run
# inside that writes anywhere else would write into the environment's own folders, and the
# user would never see the result.

# The environment's own top-level folders: a path there means the environment's file,
# not the host's, and cannot be shared without hiding the environment's.
ENV_OWN_FOLDERS=" bin boot dev etc lib lib32 lib64 libx32 opt proc root run sbin sys usr var "

# path_argument_value ARG: prints the path an argument names ("--out=/a/b" names /a/b),
# or nothing when it names none. Absolute paths count, and relative ones that climb out of
# the current folder with "..". A lone "/X" is a Windows-style switch, not a path.
path_argument_value() {
  local arg=$1 value
  case "$arg" in
    -*=*) value=${arg#*=} ;;
    *) value=$arg ;;
  esac
  case "$value" in
    /*) if [[ $value == /*/* || -e $value ]]; then printf '%s\n' "$value"; fi ;;
    .. | ../* | */../* | */..) printf '%s\n' "$value" ;;
  esac
  return 0
}

# path_share PATH CWD PROJECT: prints how PATH becomes reachable inside the environment:
#   "visible"       it is below the project or CWD, or an environment device (/dev/null);
#   "mount DIR"     DIR, its nearest existing folder, is to be bound at its own path;
#   "refuse REASON" it cannot be shared safely.
path_share() {
  local path=$1 cwd=$2 project=$3 full dir top
  full=$(cd "$cwd" && realpath -m -s -- "$path")
  for dir in "$project" "$cwd"; do
    if [ "$dir" != / ] && { [ "$full" = "$dir" ] || [[ $full == "$dir"/* ]]; }; then
      echo visible
      return
    fi
  done
  top=${full#/}
  top=${top%%/*}
  if [ "$top" = dev ]; then
    echo visible
    return
  fi
  if [[ $ENV_OWN_FOLDERS == *" $top "* ]]; then
    echo "refuse it lies in /$top, which the environment has its own copy of"
    return
  fi
  dir=$full
  while [ ! -d "$dir" ]; do dir=$(dirname "$dir"); done
  # A top-level folder such as /tmp or /home cannot be shared whole: the environment has
  # its own /tmp, and the session's display lives there.
  if [ "$dir" = / ] || [ "$(dirname "$dir")" = / ]; then
    echo "refuse none of its folders below $dir exists; create its folder first"
    return
  fi
  echo "mount $dir"
}
