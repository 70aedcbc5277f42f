#!/bin/sh
# Makes docs/windows.png, the README's picture of the three windows with a demo design on them,
# under a virtual X server, so that it can be made again whenever the windows change.
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick (all Debian packages of those names).
set -eu
cd "$(dirname "$0")/.."
make build >/dev/null

scratch=$(mktemp -d)
xvfb="" wm="" app=""
finish() {
  for pid in $app $wm $xvfb; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap finish EXIT INT TERM

# A display of its own: the server picks a free number and says which.
Xvfb -displayfd 3 -screen 0 1024x640x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$scratch/display")
export DISPLAY

openbox >"$scratch/openbox.log" 2>&1 &
wm=$!
sleep 1

# The program as a new user meets it, with nothing of anyone's settings or recovery files.
mkdir -p "$scratch/home"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_CACHE_HOME="$scratch/home/.cache" \
  XDG_STATE_HOME="$scratch/home/.local/state" XDG_DATA_HOME="$scratch/home/.local/share" \
  build/vortalis examples/rosette.vtl >"$scratch/vortalis.log" 2>&1 &
app=$!
for title in "^Vortalian Design: " "^Colors$" "^Status "; do
  xdotool search --sync --onlyvisible --name "$title" >/dev/null
done
sleep 1  # the first frame of every window

# The three windows with their frames, and a little of the desktop around them: the client areas
# as the server places them, widened by the window manager's title bars and borders.
left=100000 top=100000 right=0 bottom=0
for title in "^Vortalian Design: " "^Colors$" "^Status "; do
  id=$(xdotool search --onlyvisible --name "$title" | head -n 1)
  info=$(xwininfo -id "$id")
  X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  WIDTH=$(echo "$info" | sed -n 's/.*Width: *//p')
  HEIGHT=$(echo "$info" | sed -n 's/.*Height: *//p')
  [ "$X" -lt "$left" ] && left=$X
  [ "$Y" -lt "$top" ] && top=$Y
  [ $((X + WIDTH)) -gt "$right" ] && right=$((X + WIDTH))
  [ $((Y + HEIGHT)) -gt "$bottom" ] && bottom=$((Y + HEIGHT))
done
left=$((left > 6 ? left - 6 : 0))
top=$((top > 28 ? top - 28 : 0))
right=$((right + 6))
bottom=$((bottom + 6))
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
  -strip docs/windows.png
echo "docs/windows.png: $((right - left)) by $((bottom - top)) pixels"
