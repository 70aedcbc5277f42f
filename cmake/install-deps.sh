#!/bin/sh
# Installs the Debian packages the build and the tests need, and only those that are missing.
set -e
PACKAGES="cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format fonts-dejavu-core fonts-dejavu-extra
  cups cups-filters poppler-utils zlib1g-dev dpkg-dev xvfb openbox libwebp-dev
  librsvg2-bin python3-pil locales libcups2-dev"
# `install-deps.sh fuzz`: also clang with the fuzzer and sanitizer runtimes.
[ "${1:-}" = "fuzz" ] && PACKAGES="$PACKAGES clang libclang-rt-14-dev"
# `install-deps.sh package`: also the checkers of the Debian package and its metadata.
[ "${1:-}" = "package" ] && PACKAGES="$PACKAGES lintian appstream"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "sudo is not available; install these packages as root:$missing" >&2
    exit 1
  fi
  SUDO="sudo"
fi
if [ -z "${VORTALIS_APT_UPDATED:-}" ]; then $SUDO apt-get update; fi
# env, because sudo drops the caller's environment.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
