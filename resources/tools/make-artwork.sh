#!/usr/bin/env bash
# Draws Glyphnote's own artwork with GraphicsMagick:
#   make-artwork.sh splash FILE         the about box's picture, 200 x 237
#   make-artwork.sh icon FILE SIZE...   the application icon, one PNG per size
#                                       (FILE holds %d for the size)
# Both show a large italic "g" on a deep blue card with faint type guide lines:
# a glyph being measured, which is what the program does.
set -euo pipefail

tools=$(cd "$(dirname "$0")" && pwd)
. "$tools/fontfile.sh"
require_tool gm graphicsmagick
require_tool fc-match fontconfig

card='#1f3a5f'
halo='#27486f'
guide='#36597f'
baseline='#4d77a6'
ink='#f4c95d'
glyph_font=$(font_file C059 Italic)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# PNG without time stamps or profiles, 8 bits per channel.
png_options=(-depth 8 +profile '*')

splash() { # file
  local name_font
  name_font=$(font_file "URW Gothic" Demi)
  gm convert -size 200x237 xc:white \
    -fill "$card" -draw 'roundrectangle 0,0 199,236 18,18' \
    -fill "$halo" -draw 'circle 100,112 100,30' \
    -stroke "$guide" -strokewidth 1 -draw 'line 12,80 187,80' -draw 'line 12,176 187,176' \
    -stroke "$baseline" -draw 'line 12,136 187,136' -stroke none \
    -font "$glyph_font" -pointsize 180 -fill "$ink" -draw "text 44,136 'g'" \
    -font "$name_font" -pointsize 28 -fill white -draw "text 30,214 'Glyphnote'" \
    "${png_options[@]}" "PNG:$1"
}

# Drawn once at 256 pixels; smaller sizes are scaled down from it.
icon() { # pattern size...
  local pattern=$1 master=$work/icon.png size
  shift
  gm convert -size 256x256 xc:none \
    -fill "$card" -draw 'roundrectangle 8,8 247,247 40,40' \
    -fill "$halo" -draw 'circle 128,128 128,30' \
    -stroke "$guide" -strokewidth 2 -draw 'line 24,88 231,88' \
    -stroke "$baseline" -draw 'line 24,158 231,158' -stroke none \
    -font "$glyph_font" -pointsize 230 -fill "$ink" -draw "text 52,158 'g'" \
    "${png_options[@]}" "PNG:$master"
  for size in "$@"; do
    # shellcheck disable=SC2059 # the pattern is ours and holds one %d
    gm convert "$master" -resize "${size}x${size}" "${png_options[@]}" "PNG:$(printf "$pattern" "$size")"
  done
}

case "${1:-}" in
  splash) splash "$2" ;;
  icon) shift; icon "$@" ;;
  *) echo "usage: $0 splash FILE | icon PATTERN SIZE..." >&2; exit 2 ;;
esac
