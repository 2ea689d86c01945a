#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Safe to repeat: only missing packages are installed.
set -euo pipefail
PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev libqt6sql6-mysql
  mariadb-server mariadb-client libmariadb-dev
  libxml2-dev libxml2-utils libzip-dev zlib1g-dev libjpeg62-turbo-dev libsqlcipher-dev
  nettle-dev liblog4cplus-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreexl-dev libxlsxwriter-dev python3-xlwt
  libshp-dev pxlib-dev
  fonts-dejavu-core fonts-liberation2 poppler-utils qt6-translations-l10n
  python3-openpyxl python3-dbfread p7zip-full
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
