# Sourced, not run: the settings file of a display program that a script starts.
#
# settings_file FILE [KEY=VALUE...]
# Writes FILE afresh with an [Opcions] section of these entries, in this order; what is
# not named keeps the program's default. From a program in another language:
#   bash -c '. "$0" && settings_file "$@"' scripts/lib/settings-file.sh FILE KEY=VALUE...
settings_file() {
  local file=$1
  shift
  {
    echo "[Opcions]"
    if (($#)); then printf '%s\n' "$@"; fi
  } >"$file"
}
