#!/usr/bin/env bash
# The layers point one way: app -> render -> geometry / image / cave -> platform,
# app -> ui -> platform window, and app -> replay -> cave. The sources of
# each folder include, and its libraries link, only the folders listed for it below.
set -euo pipefail
source_dir=${1:?usage: check-layers.sh SOURCE_DIR LINK_GRAPH}
link_graph=${2:?usage: check-layers.sh SOURCE_DIR LINK_GRAPH}

# Most specific folder first: a file belongs to the first folder its path starts with.
folders=(platform/core platform cave replay geometry image render ui app)
declare -A allowed=(
  [platform/core]="platform/core"
  [platform]="platform"
  [cave]="cave platform/core"
  [replay]="replay cave platform/core"
  [geometry]="geometry platform"
  [image]="image platform"
  [render]="render cave geometry image platform"
  [ui]="ui platform"
  [app]="app ui render replay cave geometry image platform"
)

folder_of() {
  local path=$1 folder
  for folder in "${folders[@]}"; do
    if [[ $path == "$folder" || $path == "$folder"/* ]]; then
      echo "$folder"
      return
    fi
  done
}

may_use() {  # may_use FOLDER PATH: PATH lies in a folder that FOLDER may use
  local prefix
  for prefix in ${allowed[$1]}; do
    if [[ $2 == "$prefix" || $2 == "$prefix"/* ]]; then return 0; fi
  done
  return 1
}

faults=0
cd "$source_dir"
for folder in "${folders[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$line")
    [[ $(folder_of "$file") == "$folder" ]] || continue
    if ! may_use "$folder" "$included"; then
      echo "$file includes $included, above its layer"
      faults=$((faults + 1))
    fi
  done < <(grep -rn '^#include "' "$folder" --include='*.h' --include='*.cpp' || true)
done

# The system headers of the windowing, graphics and sound libraries stay out of the cave engine.
if grep -rnE '^#include <(SDL|GL/|AL/|alsa/|pulse/|lodepng|ft2build|meshoptimizer)' cave; then
  echo "the cave engine includes a graphical, windowing or sound header"
  faults=$((faults + 1))
fi

# Dear ImGui is the panels' layer's and the game's: the layers below draw without it.
if grep -rnE '^#include <(imgui|backends/imgui)' platform cave replay geometry image render; then
  echo "a layer below the panels includes Dear ImGui"
  faults=$((faults + 1))
fi

# Lines "<library> <its folder> <linked library> <its folder>", written when configuring.
while read -r library folder linked linked_folder; do
  layer=$(folder_of "$folder")
  [[ -n $layer ]] || continue  # tools and tests may link what they need
  if ! may_use "$layer" "$linked_folder"; then
    echo "$library ($folder) links $linked ($linked_folder), above its layer"
    faults=$((faults + 1))
  fi
done <"$link_graph"

if ((faults > 0)); then
  echo "$faults use(s) against the direction of the layers"
  exit 1
fi
echo "every include and link points down the layers"
