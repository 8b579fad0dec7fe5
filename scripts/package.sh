#!/usr/bin/env bash
# Builds the Debian package the way a Debian packager would (the flags of dpkg-buildflags,
# hardening included), in build-package/ with Ninja on every core and only the game itself,
# then checks it: lintian (no error and no warning allowed), the menu entry
# (desktop-file-validate) and the software-centre file (appstreamcli).
# Usage: package.sh [cmake options...]      The package lands in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package
dir=build-package

# Debian's flags, every hardening feature on. CMake reads no CPPFLAGS, so the preprocessor's
# (-D_FORTIFY_SOURCE=2) go with the compiler's.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

echo "== building the game (Ninja, $(nproc) jobs) =="
bash scripts/build.sh --target tovelin "$dir" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-DNDEBUG \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO=-DNDEBUG \
  "-DCMAKE_C_FLAGS=$cflags" "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  -DCMAKE_INSTALL_PREFIX=/usr -DTOVELIN_TESTS=OFF -DTOVELIN_BENCH=OFF -DTOVELIN_TOOLS=OFF \
  -DTOVELIN_STRIP=ON "$@"

# The library dependencies of the one binary: CPack would otherwise run `file` on each of the
# 1200 installed files to find the binaries (dpkg-shlibdeps wants a debian/control to exist).
echo "== packing =="
shlibs="$(mktemp -d)"
trap 'rm -rf "$shlibs"' EXIT
mkdir "$shlibs/debian"
touch "$shlibs/debian/control"
game="$(realpath "$dir/app/tovelin")"
libraries="$(cd "$shlibs" && dpkg-shlibdeps -O "$game")"
libraries="${libraries#shlibs:Depends=}"
depends="$(sed -n 's/^CPACK_DEBIAN_PACKAGE_DEPENDS:STRING=//p' "$dir/CMakeCache.txt")"
(cd "$dir" && cpack -G DEB -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
  -D "CPACK_DEBIAN_PACKAGE_DEPENDS=$depends, $libraries")
deb="$(ls -t "$dir"/tovelin_*.deb | head -n 1)"

echo "== checking $deb =="
status=0
desktop-file-validate "$dir/packaging/tovelin.desktop" || status=1
appstreamcli validate --no-net "$dir/packaging/tovelin.metainfo.xml" || status=1
# Lintian's own checks, with the info lines shown; errors and warnings fail.
lintian --info --display-info --fail-on error,warning "$deb" || status=1
if ((status)); then
  echo "package: $deb FAILED a check"
  exit 1
fi
echo "package: $deb passed lintian, desktop-file-validate and appstreamcli"
