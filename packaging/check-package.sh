#!/bin/sh
# Checks a built Debian package as the tools of its users see it: lintian finds no errors or
# warnings, the AppStream metadata is valid, and the thumbnailer's Exec line, run the way a file
# manager runs it, draws a design's picture at the size asked. Nothing is installed: the package
# is unpacked into a scratch folder, whose bin folder goes first on the PATH.
#   sh packaging/check-package.sh build/vortalis_<version>_<arch>.deb
set -eu
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== lintian"
lintian --fail-on error,warning "$deb"

root="$work/root"
dpkg-deb -x "$deb" "$root"

echo "== appstreamcli validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$root"

echo "== thumbnailer"
thumbnailer="$root/usr/share/thumbnailers/vortalis.thumbnailer"
try_exec=$(sed -n 's/^TryExec=//p' "$thumbnailer")
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
PATH="$root/usr/bin:$PATH"
export PATH
command -v "$try_exec" >/dev/null || { echo "TryExec $try_exec is not on the PATH" >&2; exit 1; }

# A design whose name has a space, and an output name of no particular kind, as file managers
# hand them over: the Exec line is split into arguments first, then each one is expanded.
design="$work/my design.vtl"
cp "$root/usr/share/vortalis/examples/rosette.vtl" "$design"
output="$work/thumbnail-Xq3FzA"
size=128
set -f
set --
for arg in $exec_line; do
  case $arg in
    %s) arg=$size ;;
    %i) arg=$design ;;
    %o) arg=$output ;;
    %u) arg="file://$(echo "$design" | sed 's/ /%20/g')" ;;
  esac
  set -- "$@" "$arg"
done
set +f
"$@"

# A PNG, 128 pixels square, that is the design's own picture at that size.
[ "$(od -An -tx1 -N8 "$output" | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  { echo "the thumbnail is not a PNG image" >&2; exit 1; }
[ "$(od -An -tu1 -j16 -N8 "$output" | tr -s ' ' | sed 's/^ //')" = "0 0 0 128 0 0 0 128" ] ||
  { echo "the thumbnail is not $size by $size pixels" >&2; exit 1; }
vortalis-render "$design" "$work/reference.png" --size "$size"
cmp "$output" "$work/reference.png"
echo "package checked: $(basename "$deb")"
