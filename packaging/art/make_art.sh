#!/usr/bin/env bash
# Redraws the program icon (XPM and PNG) and the title window's emblem (GIF, and the page's PNG) with ImageMagick.
# The scalable icon, icons/scalable/kelvaro.svg, is written by hand as the same picture.
#   bash packaging/art/make_art.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
icons="$here/../icons"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- the icon: 32 x 32, drawn without antialiasing so that every pixel is one of these ----
declare -A letter=(
  [1b1b1b]=k  # outline
  [d8281e]=r  # body
  [8e1710]=d  # body shade
  [f27a68]=h  # body highlight
  [9fd3f2]=w  # glass
  [e6f6ff]=s  # glass shine
  [2c2c2c]=t  # tyre
  [c4c4c4]=g  # hub
  [55524d]=l  # rail
  [8d8880]=m  # rail top
  [1d5fd6]=b  # velocity arrow
  [ffd23a]=y  # lamp
)
c() { printf '#%s' "$1"; }

convert -size 32x32 xc:none +antialias \
  -fill "$(c 55524d)" -draw "rectangle 0,28 31,29" \
  -fill "$(c 8d8880)" -draw "line 0,28 31,28" \
  -fill "$(c 1d5fd6)" -draw "rectangle 3,2 26,3" -draw "rectangle 23,0 24,5" \
  -draw "rectangle 25,1 26,4" -draw "rectangle 27,2 28,3" \
  -stroke "$(c 1b1b1b)" -fill "$(c d8281e)" -draw "polygon 11,15 14,8 22,8 27,15" \
  -draw "roundrectangle 6,14 30,23 2,2" \
  -stroke none -fill "$(c 9fd3f2)" -draw "polygon 13,14 15,10 18,10 18,14" \
  -draw "polygon 20,14 20,10 22,10 25,14" \
  -fill "$(c e6f6ff)" -draw "line 16,11 15,12" -draw "line 21,11 21,12" \
  -fill "$(c f27a68)" -draw "line 7,16 29,16" \
  -fill "$(c 8e1710)" -draw "rectangle 7,21 29,22" \
  -fill "$(c ffd23a)" -draw "rectangle 29,17 29,18" \
  -stroke "$(c 1b1b1b)" -fill "$(c 2c2c2c)" -draw "circle 12,24 12,27" -draw "circle 24,24 24,27" \
  -stroke none -fill "$(c c4c4c4)" -draw "rectangle 11,23 13,25" -draw "rectangle 23,23 25,25" \
  -fill "$(c 1b1b1b)" -draw "point 12,24" -draw "point 24,24" \
  "$work/icon.png"

# Written out by hand rather than by ImageMagick's XPM coder, which names some colours
# ("gray77") and picks its own pixel letters; this way the file reads as a picture.
{
  echo '/* XPM */'
  echo 'static const char *kelvaro[] = {'
  echo "\"32 32 $((${#letter[@]} + 1)) 1\","
  echo '". c None",'
  for hex in "${!letter[@]}"; do echo "\"${letter[$hex]} c #${hex^^}\","; done | sort
  convert "$work/icon.png" -depth 8 txt:- | awk -v map="$(for h in "${!letter[@]}"; do printf '%s=%s ' "$h" "${letter[$h]}"; done)" '
    BEGIN { n = split(map, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); ch[kv[1]] = kv[2] } }
    /^#/ { next }
    {
      split($1, xy, "[,:]"); x = xy[1]; y = xy[2]
      hex = tolower(substr($3, 2, 8))
      if (substr(hex, 7, 2) == "00") p = "."
      else if (substr(hex, 7, 2) != "ff" || !((substr(hex, 1, 6)) in ch)) { print "stray colour #" hex " at " x "," y > "/dev/stderr"; exit 1 }
      else p = ch[substr(hex, 1, 6)]
      row[y] = row[y] p
    }
    END { for (y = 0; y < 32; y++) printf "\"%s\"%s\n", row[y], (y < 31 ? "," : "") }'
  echo '};'
} >"$icons/kelvaro.xpm"

convert "$icons/kelvaro.xpm" -strip -define png:exclude-chunks=date,time "$icons/32x32/kelvaro.png"

# ---- the emblem: 162 x 142, a shield with an x(t) graph over two carts on two tracks ----
NAVY='#1f3b73'; GOLD='#e3b23c'; CREAM='#fbf6e8'; INK='#2b2b2b'; RED='#d8281e'; BLUE='#1d5fd6'
GRID='#e4dcc6'; RAIL='#55524d'; GLASS='#bfe3f7'; HUB='#c4c4c4'
shield="M 14,5 L 148,5 L 148,68 C 148,102 120,124 81,138 C 42,124 14,102 14,68 Z"
inner="M 21,12 L 141,12 L 141,68 C 141,97 116,117 81,130 C 46,117 21,97 21,68 Z"

cart() { # X Y COLOUR: a cart facing right, body's lower-left corner at X,Y
  local x=$1 y=$2 col=$3
  printf '%s\n' -stroke "$INK" -strokewidth 1.5 -fill "$col" \
    -draw "polygon $((x + 5)),$((y - 8)) $((x + 8)),$((y - 16)) $((x + 18)),$((y - 16)) $((x + 24)),$((y - 8))" \
    -draw "roundrectangle $x,$((y - 9)) $((x + 29)),$y 2,2" \
    -fill "$GLASS" -strokewidth 1 \
    -draw "polygon $((x + 8)),$((y - 9)) $((x + 10)),$((y - 14)) $((x + 13)),$((y - 14)) $((x + 13)),$((y - 9))" \
    -draw "polygon $((x + 16)),$((y - 9)) $((x + 16)),$((y - 14)) $((x + 18)),$((y - 14)) $((x + 21)),$((y - 9))" \
    -fill "$INK" -stroke "$INK" \
    -draw "circle $((x + 7)),$((y + 1)) $((x + 7)),$((y + 4))" -draw "circle $((x + 22)),$((y + 1)) $((x + 22)),$((y + 4))" \
    -fill "$HUB" -stroke none \
    -draw "circle $((x + 7)),$((y + 1)) $((x + 7)),$((y + 2))" -draw "circle $((x + 22)),$((y + 1)) $((x + 22)),$((y + 2))"
}
dots() { # X Y COLOUR COUNT STEP: a trail, evenly spaced as at constant velocity
  local i
  for ((i = 0; i < $4; i++)); do
    printf '%s\n' -fill "$3" -stroke none -draw "rectangle $(($1 + i * $5)),$2 $(($1 + i * $5 + 2)),$(($2 + 2))"
  done
}
# The red cart is the faster one: wider trail spacing, steeper line; the dot marks where they meet.
mapfile -t upper < <(dots 34 81 "$RED" 5 8; cart 76 84 "$RED")
mapfile -t lower < <(dots 48 107 "$BLUE" 4 5; cart 68 110 "$BLUE")

convert -size 162x142 xc:"$CREAM" \
  -fill "$NAVY" -draw "path '$shield'" \
  -fill "$CREAM" -stroke "$GOLD" -strokewidth 2 -draw "path '$inner'" \
  -stroke "$GRID" -strokewidth 1 -draw "line 30,28 130,28" -draw "line 30,41 130,41" \
  -draw "line 62,18 62,54" -draw "line 92,18 92,54" -draw "line 122,18 122,54" \
  -stroke "$INK" -strokewidth 2 -draw "line 32,54 130,54" -draw "line 32,54 32,18" \
  -fill "$INK" -stroke none -draw "polygon 32,14 28,21 36,21" -draw "polygon 134,54 127,50 127,58" \
  -stroke "$RED" -strokewidth 3 -draw "line 33,48 124,20" \
  -stroke "$BLUE" -strokewidth 3 -draw "line 52,38 124,29" \
  -stroke none -fill "$INK" -draw "circle 75,35 75,38" \
  -fill "$NAVY" -draw "rectangle 21,60 141,64" \
  -stroke "$RAIL" -strokewidth 2 -draw "line 28,89 134,89" -draw "line 46,115 116,115" \
  "${upper[@]}" "${lower[@]}" \
  "$work/emblem.png"

# GIF transparency is all or nothing: cut the outline with an aliased mask so no fringe shows.
convert -size 162x142 xc:black +antialias -fill white -draw "path '$shield'" "$work/mask.png"
convert "$work/emblem.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite \
  -channel A -threshold 50% +channel +dither -colors 128 -strip "$here/emblem.gif"

# The page's copy of the emblem: the same pixels as a PNG, two thirds of the GIF's bytes.
convert "$here/emblem.gif" -strip -define png:compression-level=9 -quality 90 png8:"$here/emblem.png"
