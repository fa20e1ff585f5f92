#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# A second run is quick: packages already installed are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git mold
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-serialport-dev qt6-l10n-tools qt6-translations-l10n
  libgl1-mesa-dev libjpeg62-turbo-dev
  libssl-dev libcurl4-openssl-dev libgmime-3.0-dev
  libxml2-dev libxml2-utils libxslt1-dev python3 python3-lxml python3-reportlab python3-pil xsltproc
  libzip-dev zlib1g-dev libpng-dev libzint-dev libcups2-dev unzip
  libgtest-dev libgmock-dev libbenchmark-dev clang clang-format
  fonts-liberation xvfb xauth x11-apps imagemagick socat poppler-utils zbar-tools qpdf unrtf
  python3-aiosmtpd dovecot-imapd openssl
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
