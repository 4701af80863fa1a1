#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks that it holds the program, its manual
# page and its desktop files where the system looks for them, the package's own documents and
# nothing else, that it declares its dependencies, and that lintian finds no error or warning in it.
# Usage: deb_package_test.sh <cpack> <CPackConfig.cmake> <application id> <executable name>
#                            <version> <icon sizes, comma-separated>
set -euo pipefail

cpack=$1
config=$2
id=$3
exe=$4
version=$5
IFS=, read -ra sizes <<<"$6"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# cpack, dpkg and lintian keep their temporary files and any cache in the work folder: lintian
# leaves a database of the package's files under TMPDIR.
export HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" XDG_CONFIG_HOME="$work/home/.config"
export TMPDIR="$work/tmp"
mkdir -p "$HOME" "$TMPDIR"

"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The files, exactly: no test, library or header comes along.
package=ravoz-heart-attack-risk-calculator
expected=(
    "usr/bin/$exe"
    "usr/share/man/man1/$exe.1.gz"
    "usr/share/doc/$package/copyright"
    "usr/share/doc/$package/changelog.Debian.gz"
    "usr/share/lintian/overrides/$package"
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
)
for size in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
dpkg-deb -x "$deb" "$work/root"
actual=$(cd "$work/root" && find . ! -type d | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "package files differ:
$(diff <(echo "$wanted") <(echo "$actual"))"

[ -x "$work/root/usr/bin/$exe" ] || fail "the program is not executable"
kind=$(file --brief "$work/root/usr/bin/$exe")
[[ $kind == ELF*executable* ]] || fail "the program is no executable: $kind"
for size in "${sizes[@]}"; do
    icon="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    kind=$(file --brief "$icon")
    [[ $kind == "PNG image data, $size x $size,"* ]] || fail "the ${size}x${size} icon is $kind"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "version $(field Version)"
# The changelog's newest entry is the version being packaged.
entry=$(zcat "$work/root/usr/share/doc/$package/changelog.Debian.gz" | sed -n 1p)
[[ $entry == "$package ($version-1) "* ]] || fail "the changelog starts with: $entry"
# The package names in a relationship field, one a line, without versions.
names() { field "$1" | tr ',|' '\n\n' | sed -E 's/^ +//; s/[ (].*//' | sort -u; }
echo "Depends: $(field Depends)"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qx -- "$library" <<<"$(names Depends)" || fail "Depends lacks $library"
done
echo "Recommends: $(field Recommends)"
for recommended in xdg-utils qt6-wayland; do
    grep -qx -- "$recommended" <<<"$(names Recommends)" || fail "$recommended is not recommended"
done
[ -n "$(field Maintainer)" ] && [ -n "$(field Section)" ] && [ -n "$(field Description)" ] ||
    fail "maintainer, section or description missing"

# lintian checks the package as Debian's archive would: its fields, the copyright file's format,
# the changelog, the manual page (through groff), the binary, file permissions and compression.
# Any error or warning fails; informational and pedantic tags are shown and pass. As root it
# remarks that it should not run as root, which is left out.
status=0
report=$(lintian --display-info --pedantic --fail-on error,warning --tag-display-limit 0 \
    "$deb" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$report" || true
[ "$status" = 0 ] || fail "lintian found errors or warnings (exit status $status)"
echo "ok"
