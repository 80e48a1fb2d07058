#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
set -euo pipefail

PACKAGES=(
    # build
    cmake ninja-build g++ pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6 libqt6svgwidgets6
    qt6-qpa-plugins libqt6dbus6 libzip-dev libfontconfig-dev
    libmpg123-dev   # mp3 decoding on demand, with exact lengths and seeks
    libsonic-dev    # the fast speed's time-stretch, made for speech
    # run: audio, session bus, fonts for the platform plug-ins
    pulseaudio pulseaudio-utils dbus fontconfig
    # content server recordings
    sox libsox-fmt-mp3 lame zip
    # tests and screenshots
    xvfb xauth
    at-spi2-core    # accessibility test: the AT-SPI bus and its registry
    python3-pyatspi # accessibility test: reads the tree as a screen reader does
    curl            # the chapter_keep bench's baseline
    # the production web server under test, its TLS certificates and the load bench
    nginx
    openssl
    wrk
    # the Debian package and its test
    dpkg-dev # dpkg-shlibdeps, for the package's dependencies
    file # CPack finds the binaries to hand to dpkg-shlibdeps with it
    desktop-file-utils # desktop-file-validate
    appstream # appstreamcli validate
    lintian # the package test runs it
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
