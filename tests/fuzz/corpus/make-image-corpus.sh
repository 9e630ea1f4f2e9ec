#!/usr/bin/env bash
# Makes the image fuzz targets' seed corpora: small pictures of every kind the loaders read,
# written by ImageMagick and libjpeg-turbo's cjpeg from one generated picture. Run from anywhere;
# the files land in image_bmp/, image_tga/, image_png/ and image_jpg/ beside this script.
set -euo pipefail
cd "$(dirname "$0")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The 8-bit colour-mapped kinds the loaders take carry a full 256-entry palette, which the
# converters do not write for a picture of few colours: these two are written field by field.
write_paletted() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
kind, path = sys.argv[1], sys.argv[2]
width, height = 17, 9
palette = [((i * 37) & 255, (i * 91) & 255, (255 - i) & 255) for i in range(256)]
rows = [bytes((x * 15 + y * 29) & 255 for x in range(width)) for y in range(height)]
with open(path, "wb") as out:
    if kind == "bmp":
        stride = (width + 3) & ~3
        offset = 14 + 40 + 1024
        out.write(struct.pack("<2sIHHI", b"BM", offset + stride * height, 0, 0, offset))
        out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, stride * height,
                              2835, 2835, 256, 0))
        out.write(b"".join(bytes((b, g, r, 0)) for r, g, b in palette))
        out.write(b"".join(row + bytes(stride - width) for row in reversed(rows)))
    else:
        out.write(struct.pack("<BBBHHBHHHHBB", 0, 1, 1, 0, 256, 24, 0, 0, width, height, 8, 0))
        out.write(b"".join(bytes((b, g, r)) for r, g, b in palette))
        out.write(b"".join(rows))
PY
}

# The source picture: 17 x 9 (odd sizes: padded rows, partial JPEG blocks), colour and alpha.
convert -size 17x9 gradient:'#c03010-#20a0f0' \( -size 17x9 gradient:white-black -rotate 90 \
  -resize 17x9! \) -compose CopyOpacity -composite "$scratch/source.png"
convert "$scratch/source.png" -alpha off -depth 8 "$scratch/source.ppm"
convert "$scratch/source.png" -alpha off -colorspace Gray -depth 8 "$scratch/source.pgm"

mkdir -p image_bmp image_tga image_png image_jpg
convert "$scratch/source.png" -alpha off -type TrueColor BMP3:image_bmp/rgb24.bmp
convert "$scratch/source.png" -type TrueColorAlpha -define bmp:format=bmp3 -define bmp3:alpha=true BMP3:image_bmp/rgba32.bmp
write_paletted bmp image_bmp/palette8.bmp

convert "$scratch/source.png" -alpha off -compress None image_tga/rgb24.tga
convert "$scratch/source.png" -compress None image_tga/rgba32.tga
convert "$scratch/source.png" -alpha off -compress RLE image_tga/rle24.tga
convert "$scratch/source.png" -compress RLE image_tga/rle32.tga
write_paletted tga image_tga/palette8.tga

convert "$scratch/source.png" -alpha off -colorspace Gray -depth 8 PNG8:image_png/grey.png
convert "$scratch/source.png" -colorspace Gray -type GrayscaleAlpha PNG32:image_png/grey-alpha.png
convert "$scratch/source.png" -alpha off PNG24:image_png/rgb.png
convert "$scratch/source.png" PNG32:image_png/rgba.png
convert "$scratch/source.png" -alpha off -colors 8 PNG8:image_png/palette.png
convert "$scratch/source.png" -depth 16 PNG64:image_png/rgba16.png

cjpeg -baseline -quality 80 -sample 2x2 "$scratch/source.ppm" >image_jpg/ycc420.jpg
cjpeg -baseline -quality 90 -sample 1x1 "$scratch/source.ppm" >image_jpg/ycc444.jpg
cjpeg -baseline -quality 75 -sample 2x1 -restart 1 "$scratch/source.ppm" >image_jpg/ycc422-restart.jpg
cjpeg -baseline -quality 85 -grayscale "$scratch/source.pgm" >image_jpg/grey.jpg
