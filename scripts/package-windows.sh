#!/bin/sh
# Packs the Windows programs of a build folder into DIST/zerkam15-windows.zip:
# the .exe files (the viewer, the report, the data file tool and the data
# entry), the demo competition in a folder of its own, bemutato/15korvex.dat
# (so that zerkam15-entry.exe started from Explorer offers a new
# competition instead of editing the demo) and OLVASSEL.txt.
#
#   sh scripts/package-windows.sh BUILD DIST
set -eu
build=${1:?build folder}
dist=${2:?dist folder}
cd "$(dirname "$0")/.."

stage="$build/package"
rm -rf "$stage"
mkdir -p "$stage" "$dist"
for program in zerkam15 zerkam15-report zerkam15-datafile zerkam15-entry; do
    if [ -f "$build/$program.exe" ]; then
        cp "$build/$program.exe" "$stage/"
    elif [ "$program" = zerkam15 ]; then
        echo "package-windows.sh: $build/zerkam15.exe is not built (no Windows console backend yet); packing the tools only" >&2
    else
        echo "package-windows.sh: $build/$program.exe is missing" >&2
        exit 1
    fi
done
x86_64-w64-mingw32-strip "$stage"/*.exe
mkdir "$stage/bemutato"
cp examples/15korvex.dat "$stage/bemutato/15korvex.dat"
# Notepad shows UTF-8 right when the file starts with a byte order mark and
# its lines end in CR LF; the source is kept as plain UTF-8 with LF.
printf '\357\273\277' > "$stage/OLVASSEL.txt"
sed 's/$/\r/' packaging/windows/OLVASSEL.txt >> "$stage/OLVASSEL.txt"

# The same bytes from the same inputs: fixed times, no extra attributes.
touch -d '2000-01-01 00:00:00' "$stage"/* "$stage"/bemutato/*
zip_path="$(cd "$dist" && pwd)/zerkam15-windows.zip"
rm -f "$zip_path"
(cd "$stage" && zip -q -X -D -r "$zip_path" $(ls))
echo "$dist/zerkam15-windows.zip:"
unzip -l "$zip_path" | sed -n '4,$p'
