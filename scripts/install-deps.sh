#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: packages already present are skipped, and nothing runs when all are there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev
  libfreetype-dev libpng-dev libjpeg-dev libstb-dev
  nlohmann-json3-dev libpugixml-dev libcairo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-dejavu-core fonts-comfortaa
  lame sox libsox-fmt-mp3
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev clang-format
  openjdk-17-jdk-headless
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
