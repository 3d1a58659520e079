#!/usr/bin/env bash
# Makes the sample character pictures: black glyphs on white, one per line of the
# manifest, in the format that each file's extension names.
#   make-samples.sh MANIFEST OUTDIR
# Raster pictures are drawn by GraphicsMagick; the PDF is a vector page written by
# Ghostscript, as a scanner's or a layout program's PDF would be.
set -euo pipefail

manifest=$1
outdir=$2
tools=$(cd "$(dirname "$0")" && pwd)
. "$tools/fontfile.sh"
require_tool gm graphicsmagick
require_tool gs ghostscript
require_tool fc-match fontconfig

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# A raster picture: the glyph cut to its ink, then a white margin around it.
raster_sample() { # out char fontfile points margin
  local out=$1 char=$2 font=$3 points=$4 margin=$5 format
  case "${out##*.}" in
    png) format=PNG ;;  jpg) format=JPEG ;; gif) format=GIF ;;
    bmp) format=BMP3 ;; tif) format=TIFF ;; tga) format=TGA ;;
    pct) format=PICT ;;
    *) echo "no raster format for $out" >&2; return 1 ;;
  esac
  gm convert -background white -fill black -font "$font" -pointsize "$points" \
    "label:$char" -trim +page -bordercolor white -border "${margin}x${margin}" \
    -type TrueColor -depth 8 -quality 92 +profile '*' "$format:$out"
}

# A one-page PDF whose page is the glyph's box plus the margin, in points.
pdf_sample() { # out char psname points margin
  local out=$1 char=$2 psname=$3 points=$4 margin=$5 log
  cat >"$work/page.ps" <<PS
%!PS
/glyph ($char) def
/$psname findfont $points scalefont setfont
% Measure the glyph's ink box, then size the page around it.
newpath 0 0 moveto glyph true charpath flattenpath pathbbox
/ury exch def /urx exch def /lly exch def /llx exch def newpath
<< /PageSize [urx llx sub $margin 2 mul add  ury lly sub $margin 2 mul add] >> setpagedevice
/$psname findfont $points scalefont setfont
1 setgray clippath fill
0 setgray $margin llx sub $margin lly sub moveto glyph show
showpage
PS
  log=$(gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$out" "$work/page.ps" 2>&1)
  if grep -qi 'substitut' <<<"$log"; then
    echo "Ghostscript does not know the font $psname: $log" >&2
    return 1
  fi
}

# The program draws every family in its regular style, the one fontconfig gives
# for the family alone; a sample made in another style would not be named as its
# family, so it stops the build.
require_regular_style() { # file family style
  local regular
  regular=$(fc-match -f '%{style}' "$2")
  case ",$regular," in
    *",$3,"*) ;;
    *)
      echo "sample $1: '$2 $3' is not the family's regular style ($regular)," \
        "the style the program draws it in" >&2
      return 1
      ;;
  esac
}

mkdir -p "$work/samples"
while IFS='|' read -r file char family style points margin; do
  file=$(trim "$file")
  [ -z "$file" ] || [ "${file:0:1}" = "#" ] && continue
  char=$(trim "$char"); family=$(trim "$family"); style=$(trim "$style")
  points=$(trim "$points"); margin=$(trim "$margin")
  require_regular_style "$file" "$family" "$style"
  if [ "${file##*.}" = pdf ]; then
    font=$(font_postscript_name "$family" "$style")
    pdf_sample "$work/samples/$file" "$char" "$font" "$points" "$margin"
  else
    font=$(font_file "$family" "$style")
    raster_sample "$work/samples/$file" "$char" "$font" "$points" "$margin"
  fi
done <"$manifest"

# The folder is wholly made here: replace it, so a renamed sample leaves nothing behind.
case "$(basename "$outdir")" in
  samples) ;;
  *) echo "refusing to replace '$outdir': the samples folder must be named samples" >&2; exit 1 ;;
esac
rm -rf "$outdir"
mkdir -p "$(dirname "$outdir")"
mv "$work/samples" "$outdir"
