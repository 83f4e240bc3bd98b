#!/bin/sh
# Redraws the default logo data/logo/VOXA-NEWS.gif. Qt cannot write GIF, so picturegen draws a PNG whose
# pixels are all fully opaque or fully transparent, and ImageMagick turns it into a GIF with one transparent colour.
# Usage: tools/picturegen/make-logo.sh <path to the built picturegen>
set -eu
tool=${1:?usage: make-logo.sh <path to the built picturegen>}
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$tool" logo "$tmp/VOXA-NEWS.png"
convert "$tmp/VOXA-NEWS.png" -strip -dither None "$repo/data/logo/VOXA-NEWS.gif"
