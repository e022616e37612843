#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing QK need.
# Idempotent: when every package is present it prints nothing and exits 0.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config make
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev libx11-dev libxext-dev libxfixes-dev libxtst-dev libxi-dev libxcomposite-dev libxcb1-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  libpugixml-dev libcrypto++-dev rapidjson-dev
  libarchive-dev libcurl4-openssl-dev libfontconfig-dev
  adb aapt apktool zipalign apksigner openssl openjdk-17-jre-headless
  xvfb xauth x11-utils xdotool imagemagick
  fonts-noto-cjk fonts-wqy-microhei
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: missing packages (${missing[*]}) and not root" >&2; exit 1
  fi
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
