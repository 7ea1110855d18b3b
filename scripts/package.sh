#!/usr/bin/env bash
# Makes the Debian package build-package/zekor_<version>_<arch>.deb (installing what is
# missing): a release build of the program, its install rules and CPack's DEB generator, which
# computes the dependencies from the binary with dpkg-shlibdeps. Builds in its own folder,
# build-package/, so that it never changes the run and test commands' builds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh g++ make cmake qt6-base-dev dpkg-dev file librsvg2-bin
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DZEKOR_TESTS=OFF -DZEKOR_BENCH=OFF \
  -DZEKOR_SANITIZE=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
rm -f build-package/zekor_*.deb
(cd build-package && cpack -G DEB)
deb=$(ls build-package/zekor_*.deb)
echo "Made $deb; install it with: sudo apt install ./$deb"
