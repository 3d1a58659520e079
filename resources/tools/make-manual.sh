#!/usr/bin/env bash
# Sets the user manual from its groff -ms source into a PDF.
#   make-manual.sh SOURCE OUTPUT VERSION
# groff writes to standard output and leaves a partial file when it fails, so the
# PDF is written beside the output and moved into place only when it is whole.
set -euo pipefail

source=$1
output=$2
version=$3
tools=$(cd "$(dirname "$0")" && pwd)
. "$tools/fontfile.sh"
require_tool groff groff

mkdir -p "$(dirname "$output")"
partial="$output.partial"
trap 'rm -f "$partial"' EXIT
# -t: tables; -ww: every warning, so a typo in a macro shows in the build log;
# -P-e: embed the fonts, so the manual looks the same in every PDF viewer.
groff -ms -t -Tpdf -ww -dpaper=a4 -P-pa4 -P-e -dversion="$version" "$source" >"$partial"
if [ "$(head -c 5 "$partial")" != "%PDF-" ]; then
  echo "groff did not write a PDF from $source" >&2
  exit 1
fi
mv "$partial" "$output"
