#!/usr/bin/env bash
# Runs one test program on an X server of its own: starts one Xvfb (it picks a
# free display and tells it through -displayfd, so parallel starts never take
# the same number), runs every case of the program on it, one after another,
# and stops it.
#   own_display.sh PROGRAM [ARGS...]
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/qk-own-display.XXXXXX")
xvfb=$(dirname "$0")/../gui/xvfb.sh
trap 'bash "$xvfb" stop "$dir"' EXIT
bash "$xvfb" start "$dir" || exit 1
unset QK_TEST_DISPLAY_FILE
DISPLAY=:$(cat "$dir/display") "$@"
