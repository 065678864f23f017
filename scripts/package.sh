#!/usr/bin/env bash
# `make package`: the release build installed under /usr and packed as a Debian package
# (CPack's DEB generator, dependencies from dpkg-shlibdeps), then checked by lintian.
# Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-release

# Debian's hardening flags (stack protector, fortified functions, full RELRO).
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS) -Wl,-z,now"
cmake --preset release -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}"
rm -f "$build"/quorvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quorvane_*.deb)

if command -v lintian >/dev/null 2>&1; then
  # Errors fail the package; the warnings that remain are explained in README.md.
  lintian --fail-on error --suppress-tags-from-file packaging/lintian-accepted "$deb"
fi
echo "$deb"
