#!/bin/sh
# Runs a test program under a real X server with a window manager (Xvfb and openbox) on a display
# of its own, for the tests where being on the screen matters. Exits 77, skipped, without them.
set -u
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v openbox >/dev/null 2>&1; then
  echo "under-xvfb: Xvfb and openbox are needed (apt-get install xvfb openbox)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The window manager keeps its files in a scratch home, never the user's.
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
  XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch"
chmod 700 "$scratch"
# Xvfb picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
tries=0
while [ ! -s "$scratch/display" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
    echo "under-xvfb: Xvfb did not start"; cat "$scratch/xvfb.log"; kill $xvfb 2>/dev/null; exit 1
  fi
  sleep 0.1
done
export DISPLAY=":$(cat "$scratch/display")"
# The tests start once the window manager manages the screen: openbox runs --startup then.
openbox --sm-disable --startup "touch $scratch/managing" >"$scratch/openbox.log" 2>&1 &
wm=$!
tries=0
while [ ! -e "$scratch/managing" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ] || ! kill -0 $wm 2>/dev/null; then
    echo "under-xvfb: openbox did not start"; cat "$scratch/openbox.log"; kill $wm $xvfb 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
VORTALIS_TEST_PLATFORM=xcb "$@"
status=$?
kill $wm $xvfb 2>/dev/null
wait $wm $xvfb 2>/dev/null
exit $status
