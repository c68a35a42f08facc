# Sourced, not run: runs the calling script again under a virtual X display, for the
# demos' screenshots.

# rerun_under_xvfb SCREEN SCREENSHOT [ARG...]
# Execs "$0" --under-xvfb --screenshot SCREENSHOT ARG... under xvfb-run with one screen of
# SCREEN (WIDTHxHEIGHTxDEPTH). SCREENSHOT becomes an absolute path, as the script may
# change folder; its folder is made. Does not return.
rerun_under_xvfb() {
  local screen=$1 screenshot=$2 tool
  shift 2
  for tool in xvfb-run import; do
    command -v "$tool" >/dev/null || { echo "${0##*/}: $tool is missing; run scripts/setup" >&2; exit 1; }
  done
  mkdir -p "$(dirname "$screenshot")"
  screenshot=$(cd "$(dirname "$screenshot")" && pwd)/$(basename "$screenshot")
  exec xvfb-run -a -s "-screen 0 $screen" "$0" --under-xvfb --screenshot "$screenshot" "$@"
}
