#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 root made by debootstrap, as a user's
# apt would: everything it needs comes with it, the program starts and answers, the
# desktop finds its entry and icon, and removing it leaves nothing of it behind while the
# user's own settings and folder stay. Needs root and a Debian mirror, so it runs in CI
# (CI=true) and skips elsewhere.
set -euo pipefail
deb="$(realpath "$1")"
version="$(dpkg-deb -f "$deb" Version)"

if [ "${CI:-}" != true ]; then
  echo "package test skipped: it builds a throwaway Debian root, which only CI (CI=true) does"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "package test skipped: debootstrap and chroot need root"
  exit 0
fi

root="$(mktemp -d /var/tmp/quorvane-root.XXXXXX)"
cleanup() {
  for m in dev/shm proc; do mountpoint -q "$root/$m" && umount -l "$root/$m"; done
  rm -rf --one-file-system "$root" "$root.log"
}
trap cleanup EXIT

# The root gets the same Debian sources as this machine, so the library versions the
# package was built against can be had there too.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
debootstrap --variant=minbase bookworm "$root" "${mirror:-http://deb.debian.org/debian}" \
  >"$root.log" 2>&1 || { tail -n 30 "$root.log"; echo "package test: debootstrap failed"; exit 1; }
rm -f "$root.log"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
  rm -f "$root/etc/apt/sources.list"
fi
mount -t proc proc "$root/proc"
mkdir -p "$root/dev/shm" && mount -t tmpfs tmpfs "$root/dev/shm"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

status=0
fail() { echo "package test: $*"; status=1; }
# apt's own chatter is kept in a log and shown only when a step fails.
apt_in_root() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >"$root/tmp/apt.log" 2>&1 ||
    { tail -n 30 "$root/tmp/apt.log"; echo "package test: apt-get $* failed"; exit 1; }
}

apt_in_root update
apt_in_root install "/tmp/$(basename "$deb")"
in_root quorvane --version | grep -qx "quorvane $version" || fail "quorvane --version does not answer $version"

id=com.halvorend.Quorvane
for f in /usr/share/applications/$id.desktop /usr/share/icons/hicolor/scalable/apps/$id.svg \
         /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/quorvane/template/default.htm /usr/share/doc/quorvane/copyright \
         /usr/share/man/man1/quorvane.1.gz; do
  [ -e "$root$f" ] || fail "missing after install: $f"
done

# The program starts in the root with only what apt brought: its window is painted, and
# it sets up the user's program folder and settings.
shown=$(in_root env QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QUORVANE_REPORT_SHOWN=1 \
          timeout -s KILL 60 quorvane 2>/dev/null | head -n 1 || true)
[ "$shown" = shown ] || fail "the installed program did not show its window"
userdir=/root/.local/share/Halvorend/Quorvane
[ -d "$root$userdir" ] || fail "the program did not set up $userdir"
mkdir -p "$root/root/.config/Halvorend/Quorvane"
echo REGEDIT4 > "$root/root/.config/Halvorend/Quorvane/settings.reg"

in_root dpkg -L quorvane > "$root/tmp/files"
apt_in_root remove quorvane
while read -r f; do
  if [ -f "$root$f" ] || [ -L "$root$f" ]; then fail "left behind by remove: $f"; fi
done < "$root/tmp/files"
for d in /usr/share/quorvane /usr/share/doc/quorvane; do
  [ ! -e "$root$d" ] || fail "left behind by remove: $d"
done
[ -d "$root$userdir" ] && [ -f "$root/root/.config/Halvorend/Quorvane/settings.reg" ] ||
  fail "remove took the user's settings or program folder"

[ $status -eq 0 ] && echo "package test: installed, started and removed cleanly in a fresh Debian 12 root"
exit $status
