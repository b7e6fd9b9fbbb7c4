#!/usr/bin/env bash
# What the Debian package installs, unpacked into a throwaway root: the freedesktop and
# AppStream validators, lintian (no errors), the icons at their sizes, manual pages that format
# without warnings, stripped programs that answer --version, and its computed dependencies.
#   package_checks.sh DEB_DIR VERSION
set -euo pipefail
deb_dir="$1" version="$2"
work="$(mktemp -d /tmp/vestmoor-package.XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

debs=("$deb_dir"/vestmoor_"$version"_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $deb_dir: ${debs[*]}"
deb="${debs[0]}"
root="$work/root"
dpkg -x "$deb" "$root"

depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libsdl2-2.0-0 libstdc++6; do
  [[ "$depends" == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done

desktop="$root/usr/share/applications/org.tallowen.Vestmoor.desktop"
metainfo="$root/usr/share/metainfo/org.tallowen.Vestmoor.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
echo "lintian:"
lintian --fail-on error "$deb" || fail "lintian reports errors"

# The menu entry's program is in the package.
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[ -x "$root${exec_line%% *}" ] || fail "the menu entry runs '$exec_line', which the package lacks"

for size in 16 32 48 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/org.tallowen.Vestmoor.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "icon $icon is not $size pixels"
done
svg="$root/usr/share/icons/hicolor/scalable/apps/org.tallowen.Vestmoor.svg"
[ "$(identify -format '%wx%h' "$svg")" = "256x256" ] || fail "the SVG icon does not render"

for page in "$root"/usr/share/man/man*/*.gz; do
  if zcat "$page" | grep -q '^\.so '; then
    target="$(zcat "$page" | sed -n 's/^\.so //p')"
    [ -f "$root/usr/share/man/$target.gz" ] || fail "$page points at a missing $target"
    continue
  fi
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$page: $warnings"
done

for program in vestmoor vestmoor-term ymtool; do
  file -L "$root/usr/games/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
[ "$("$root/usr/games/vestmoor" --version)" = "vestmoor $version" ] || fail "installed --version"
[ "$("$root/usr/games/vestmoor-term" --version)" = "vestmoor-term $version" ] || fail "installed vestmoor-term --version"
echo "package checks: ok"
