#!/bin/sh
# Runs a test program with a home, configuration, data, cache and runtime folder
# of its own, emptied for every run:
#   in-own-folders.sh FOLDER PROGRAM [ARG...]
# The test's environment names the folders (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME,
# XDG_CACHE_HOME, XDG_RUNTIME_DIR), each inside FOLDER; anything else is refused,
# so no folder outside FOLDER is ever emptied. The runtime folder is private to
# the user, as Qt requires of it.
set -eu
if [ $# -lt 2 ]; then
    echo "usage: in-own-folders.sh FOLDER PROGRAM [ARG...]" >&2
    exit 2
fi
folder=$1
shift
case "$folder" in
    /?*/?*) ;;
    *)
        echo "in-own-folders.sh: '$folder' is no absolute path below a top folder" >&2
        exit 2
        ;;
esac
for variable in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR; do
    eval "path=\${$variable:-}"
    case "$path" in
        "$folder"/?*) ;;
        *)
            echo "in-own-folders.sh: $variable ('$path') is not inside $folder" >&2
            exit 2
            ;;
    esac
done
rm -rf "$folder"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
exec "$@"
