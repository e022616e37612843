#!/usr/bin/env bash
# One X server for one GUI test program, so that its cases own the keyboard,
# the pointer and the focus while other programs run beside it.
#   xvfb.sh start DIR   starts Xvfb on a free display; DIR/display holds its number
#   xvfb.sh stop DIR    ends it
set -u
dir=$2
case $1 in
  start)
    mkdir -p "$dir"
    rm -f "$dir/display" "$dir/pid"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 200); do
      [ -s "$dir/display" ] && exit 0
      sleep 0.05
    done
    echo "xvfb.sh: the X server did not start" >&2
    cat "$dir/log" >&2
    exit 1
    ;;
  stop)
    if [ -f "$dir/pid" ]; then kill "$(cat "$dir/pid")" 2>/dev/null; fi
    rm -rf "$dir"
    ;;
esac
exit 0
