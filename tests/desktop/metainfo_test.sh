#!/usr/bin/env bash
# The AppStream metainfo is valid and names the program, its desktop entry and the current
# release as the build does.
# Usage: metainfo_test.sh <file.metainfo.xml> <application id> <executable name> <version>
set -euo pipefail

metainfo=$1
id=$2
exe=$3
version=$4

fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the file is not named $id.metainfo.xml"

# Fails on errors and warnings; infos and pedantic notes pass.
appstreamcli validate --no-net --no-color "$metainfo" || fail "appstreamcli found the above"

python3 - "$metainfo" "$id" "$exe" "$version" <<'PY'
import sys
import xml.etree.ElementTree as ET

path, app_id, exe, version = sys.argv[1:]
root = ET.parse(path).getroot()
problems = []

def expect(what, actual, wanted):
    if actual != wanted:
        problems.append(f"{what} is {actual!r}, expected {wanted!r}")

expect("component type", root.get("type"), "desktop-application")
expect("id", root.findtext("id"), app_id)
expect("launchable", [(l.get("type"), l.text) for l in root.findall("launchable")],
       [("desktop-id", app_id + ".desktop")])
expect("binaries", [b.text for b in root.findall("provides/binary")], [exe])
expect("homepage", root.findtext("url[@type='homepage']"), "https://www.ravoz.example")
# Releases are listed newest first; the newest is the version being built.
releases = root.findall("releases/release")
expect("newest release", releases[0].get("version") if releases else None, version)
for problem in problems:
    print("FAIL:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "ok: $metainfo"
