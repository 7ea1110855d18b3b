#!/usr/bin/env bash
# Checks of the Debian package that CPack makes from the build. The first argument names it:
#   build     makes the .deb in <package dir> (the other checks read it)
#   FileList  exactly the installed files under /usr, the program stripped
#   Control   name, version, section, maintainer, Recommends, and the Depends that
#             dpkg-shlibdeps computed from the program (the Qt, C and C++ libraries)
# A check whose tool is missing exits with 77, which CTest reports as skipped.
set -euo pipefail
check=$1 build=$2 dir=$3 id=$4 version=$5 icon_sizes=$6
[ "$icon_sizes" = none ] && icon_sizes=""  # no PNG icons were made

. "$(dirname "$0")/check_common.sh"
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need file file
deb() {
  local found=("$dir"/zekor_"$version"_*.deb)
  [ -f "${found[0]}" ] || fail "no package zekor_${version}_*.deb in $dir"
  echo "${found[0]}"
}
field() { dpkg-deb --field "$(deb)" "$1"; }

case $check in
  build)
    rm -rf "$dir"
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$dir"
    deb >/dev/null
    ;;
  FileList)
    expected=(
      "usr/bin/zekor"
      "usr/share/applications/$id.desktop"
      "usr/share/doc/zekor/copyright"
      "usr/share/icons/hicolor/scalable/apps/$id.svg"
      "usr/share/man/man6/zekor.6.gz"
      "usr/share/metainfo/$id.metainfo.xml"
    )
    for size in $icon_sizes; do
      expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    done
    diff <(printf '%s\n' "${expected[@]}" | sort) \
      <(dpkg-deb --fsys-tarfile "$(deb)" | tar -t | grep -v '/$' | sed 's|^\./||' | sort) ||
      fail "the package's files differ from the expected ones (< expected, > packaged)"
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' EXIT
    dpkg-deb --extract "$(deb)" "$unpacked"
    file "$unpacked/usr/bin/zekor" | grep -q "ELF.*, stripped" || fail "the program is not stripped"
    ;;
  Control)
    [ "$(field Package)" = zekor ] || fail "Package: $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
    [ "$(field Section)" = games ] || fail "Section: $(field Section)"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    [ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"
    depends=$(field Depends)
    echo "Depends: $depends"
    for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 qt6-qpa-plugins \
      fonts-dejavu-core qt6-translations-l10n; do
      name=${package//+/\\+}  # libstdc++6: a literal + in the pattern
      grep -Eq "(^|, )$name( \(>= [^)]*\))?(,|$)" <<<"$depends" || fail "Depends lacks $package"
    done
    # Versions come from the libraries' symbols files, as dpkg-shlibdeps writes them.
    grep -Eq "libqt6widgets6 \(>= 6\.[0-9.]+\)" <<<"$depends" ||
      fail "libqt6widgets6 has no version: dpkg-shlibdeps did not run"
    ! grep -Eq "libasan|libubsan" <<<"$depends" || fail "sanitizer runtimes in Depends"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
echo "OK: $check"
