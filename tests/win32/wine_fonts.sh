#!/bin/sh
# Gives a wine prefix the fonts of a Windows system, as far as Debian has them: wine's own
# (Tahoma, MS Sans Serif, Marlett and others, from fonts-wine), which Debian's wine does not load
# by itself, and, for Verdana, which neither has, DejaVu Sans, which runs at least as wide as
# Verdana: a label that fits in the tests then fits on Windows too. Without the replacement, wine
# would pick whatever face it finds first, often a narrower one.
#
# Usage: wine_fonts.sh PREFIX   (wine's server for PREFIX may already run)
set -eu

prefix=$1
fonts=/usr/share/wine/fonts
if [ ! -f "$fonts/tahoma.ttf" ]; then
    echo "wine's fonts are missing ($fonts): install fonts-wine (scripts/install-deps test)" >&2
    exit 1
fi
cp "$fonts"/* "$prefix/drive_c/windows/Fonts/"
WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Verdana \
    /d 'DejaVu Sans' /f </dev/null >/dev/null 2>&1 || {
    echo "wine could not map Verdana to DejaVu Sans in $prefix" >&2
    exit 1
}
