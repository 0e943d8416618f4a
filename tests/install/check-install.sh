#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program headless with nothing in its
# environment but HOME and PATH (and the sanitizer settings of a sanitized build), in a scene that only the
# installed data holds, so a program that found its data anywhere else fails.
# Usage: check-install.sh BUILD_DIR CMAKE
set -euo pipefail
build="$1"
cmake="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$cmake" --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 || {
    cat "$tmp/install.log"
    exit 1
}
for f in bin/volantis share/volantis/data/scenes/Menu.json share/applications/org.volantis.Volantis.desktop \
    share/metainfo/org.volantis.Volantis.metainfo.xml share/man/man6/volantis.6.gz \
    share/icons/hicolor/16x16/apps/org.volantis.Volantis.png \
    share/icons/hicolor/256x256/apps/org.volantis.Volantis.png share/volantis/screenshots/menu.png; do
    [[ -s $tmp/prefix/$f ]] || { echo "not installed: $f"; exit 1; }
done
# The icons are real PNGs of their size.
file "$tmp/prefix/share/icons/hicolor/48x48/apps/org.volantis.Volantis.png" | grep -q "PNG image data, 48 x 48" || {
    echo "the 48x48 icon is not a 48x48 PNG"
    exit 1
}

cp "$tmp/prefix/share/volantis/data/scenes/Sandbox.json" "$tmp/prefix/share/volantis/data/scenes/InstalledOnly.json"
mkdir -p "$tmp/home"
keep=()
for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ -n ${!v:-} ]] && keep+=("$v=${!v}")
done
cd "$tmp"
env -i HOME="$tmp/home" PATH=/usr/bin:/bin "${keep[@]}" \
    "$tmp/prefix/bin/volantis" --headless --scene InstalledOnly --frames 30 >"$tmp/out.txt" 2>&1 || {
    cat "$tmp/out.txt"
    exit 1
}
grep -q "Scene InstalledOnly loaded" "$tmp/out.txt" || { cat "$tmp/out.txt"; exit 1; }
# With no XDG variables the game keeps its files in the usual places under HOME.
[[ -f $tmp/home/.local/share/volantis/profile.sqlite3 ]] || { echo "no profile under HOME"; exit 1; }
echo "installed program ran: $(grep -c . "$tmp/out.txt") lines of output"
