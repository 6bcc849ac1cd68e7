#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the application need.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev libqt6sql6-sqlite qt6-svg-dev qt6-multimedia-dev qt6-httpserver-dev
  qt6-tools-dev qt6-l10n-tools qcoro-qt6-dev qtkeychain-qt6-dev
  libsqlite3-dev libtag1-dev libicu-dev libbenchmark-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good libgstreamer1.0-dev
  xvfb xauth fonts-dejavu-core
  desktop-file-utils # checks the installed desktop entry
  libxcb1-dev # the test that closes the window as a window manager does
  fonts-paratype fonts-hosny-amiri # the reader's "Serif" (PT Serif) and "Quran" (Amiri Quran)
  curl # the reference of the download benchmark
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
