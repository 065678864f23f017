#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs from it.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=com.halvorend.Quorvane
status=0
for f in bin/quorvane share/quorvane/TIPS.TXT share/quorvane/template/default.htm \
         share/quorvane/themes/t_ocean.gif share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; status=1; }
done
# The shipped data is read-only: each user's copy is where the program writes.
if [ -n "$(find "$prefix/share/quorvane" -type f -perm /222)" ]; then
  echo "shipped data is writable"; status=1
fi
desktop-file-validate "$prefix/share/applications/$id.desktop" || status=1
grep -q '^MimeType=.*text/html;' "$prefix/share/applications/$id.desktop" || { echo "not offered for HTML"; status=1; }
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" || status=1
"$prefix/bin/quorvane" --version | grep -q '^quorvane ' || { echo "installed program does not answer --version"; status=1; }
exit $status
