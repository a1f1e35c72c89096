#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built pellora .deb as a distribution would: the desktop entry, the AppStream metainfo and
# the MIME entry with the desktop's own validators, then the whole package with lintian (no errors).
# Usage: bash scripts/check-package.sh path/to/pellora_<version>_amd64.deb
set -euo pipefail

deb=${1:?usage: check-package.sh pellora_<version>_amd64.deb}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry"
done
for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo"
done
mkdir -p "$root/mime-check/packages"
cp "$root"/usr/share/mime/packages/*.xml "$root/mime-check/packages/"
update-mime-database "$root/mime-check" >/dev/null 2>&1
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "check-package: $(basename "$deb") passes"
