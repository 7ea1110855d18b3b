#!/usr/bin/env bash
# Checks of `cmake --install` into a folder of its own. The first argument names the check:
#   tree          installs the build into <install dir>/usr (the other checks read it)
#   FileList      exactly the expected files, and the program runs from there (--version)
#   DesktopEntry  desktop-file-validate, and the keys the menu and the dock use
#   Metainfo      appstreamcli validate --no-net, validate-tree, the version and the date
#   Icons         the SVG and a PNG of the right size for every size
#   ManPage       man renders it without warnings, and it gives the version
# A check whose tool is missing exits with 77, which CTest reports as skipped.
set -euo pipefail
check=$1 build=$2 dir=$3 id=$4 version=$5 date=$6 wm_class=$7 icon_sizes=$8
[ "$icon_sizes" = none ] && icon_sizes=""  # no PNG icons were made
usr=$dir/usr
share=$usr/share

. "$(dirname "$0")/check_common.sh"
# The value of a key in the desktop entry's main group.
key() { sed -n "s/^$1=//p" "$share/applications/$id.desktop"; }

case $check in
  tree)
    rm -rf "$dir"
    cmake --install "$build" --prefix "$usr"
    ;;
  FileList)
    expected=(
      "bin/zekor"
      "share/applications/$id.desktop"
      "share/doc/zekor/copyright"
      "share/icons/hicolor/scalable/apps/$id.svg"
      "share/man/man6/zekor.6.gz"
      "share/metainfo/$id.metainfo.xml"
    )
    for size in $icon_sizes; do
      expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
    done
    diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . -type f -printf '%P\n' | sort) ||
      fail "the installed files differ from the expected ones (< expected, > installed)"
    [ -x "$usr/bin/zekor" ] || fail "bin/zekor is not executable"
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/zekor" --version)" = "zekor (Zekor-Würfel) $version" ] ||
      fail "the installed program does not report version $version"
    ;;
  DesktopEntry)
    need desktop-file-validate desktop-file-utils
    desktop-file-validate "$share/applications/$id.desktop"
    [ "$(key Name)" = "Zekor-Würfel" ] || fail "Name is '$(key Name)'"
    [ "$(key Categories)" = "Game;LogicGame;" ] || fail "Categories is '$(key Categories)'"
    [ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)', not the application id"
    [ "$(key StartupWMClass)" = "$wm_class" ] || fail "StartupWMClass is '$(key StartupWMClass)'"
    [ -x "$usr/bin/$(key Exec)" ] || fail "Exec=$(key Exec) is not the installed program"
    for k in GenericName Comment Keywords; do
      [ -n "$(key $k)" ] || fail "no $k"
    done
    ;;
  Metainfo)
    need appstreamcli appstream
    appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
    appstreamcli validate-tree --no-net "$dir"
    grep -q "<release version=\"$version\" date=\"$date\"" "$share/metainfo/$id.metainfo.xml" ||
      fail "no release $version of $date in the metainfo"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
      "$share/metainfo/$id.metainfo.xml" || fail "the metainfo does not launch $id.desktop"
    ;;
  Icons)
    need file file
    file "$share/icons/hicolor/scalable/apps/$id.svg" | grep -q "SVG" || fail "the SVG icon is no SVG"
    for size in $icon_sizes; do
      png=$share/icons/hicolor/${size}x${size}/apps/$id.png
      file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "$png: $(file -b "$png")"
    done
    ;;
  ManPage)
    need man man-db
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man6/zekor.6.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns: $warnings"
    page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$share/man/man6/zekor.6.gz" 2>/dev/null)
    grep -q "zekor $version" <<<"$page" || fail "the man page does not give version $version"
    for option in --help --version -platform -display DISPLAY WAYLAND_DISPLAY; do
      grep -q -- "$option" <<<"$page" || fail "the man page does not mention $option"
    done
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
echo "OK: $check"
