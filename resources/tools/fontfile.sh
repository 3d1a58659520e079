# Sourced by the artwork and sample scripts: finds installed font files through
# fontconfig. fontconfig quietly answers with another family when the one asked
# for is missing, so the answer is checked and a missing font stops the build
# with the Debian package that provides it.

# font_file FAMILY STYLE: prints the path of the font file.
font_file() {
  local family=$1 style=$2 found_family found_style
  found_family=$(fc-match -f '%{family}' "$family:style=$style")
  found_style=$(fc-match -f '%{style}' "$family:style=$style")
  case ",$found_family,|,$found_style," in
    *",$family,"*"|"*",$style,"*) ;;
    *)
      echo "font '$family $style' is not installed (fontconfig offers" \
        "'$found_family $found_style'); install fonts-dejavu-core," \
        "fonts-liberation and fonts-urw-base35" >&2
      return 1
      ;;
  esac
  fc-match -f '%{file}' "$family:style=$style"
}

# font_postscript_name FAMILY STYLE: prints the PostScript name of the font.
font_postscript_name() {
  font_file "$1" "$2" >/dev/null || return 1
  fc-match -f '%{postscriptname}' "$1:style=$2"
}

# require_tool COMMAND PACKAGE: stops when a command-line tool is missing.
require_tool() {
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "'$1' is missing: install the Debian package $2" >&2
  return 1
}
