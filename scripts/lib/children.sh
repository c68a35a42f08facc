# Sourced, not run: the programs a script starts in the background, stopped when it ends.
# Each is stopped by its own process id, never by its name.
#
#   "$bin/TelvaneScreen" ... &
#   children+=($!)

children=()

stop_children() {
  local pid
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

# stop_children_at_exit [COMMAND]
# From here on the children are stopped when the script ends, Ctrl-C included; COMMAND,
# if given, runs after that (e.g. to remove a temporary folder).
stop_children_at_exit() {
  # shellcheck disable=SC2064  # COMMAND is meant to be read when the trap runs
  trap "stop_children; ${1:-}" EXIT
  trap 'exit 130' INT TERM
}
