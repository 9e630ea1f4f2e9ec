#!/usr/bin/env bash
# The layers point one way: app -> render -> geometry / image / cave -> platform,
# app -> ui -> platform window, app -> replay -> cave, and tools -> replay / image / cave ->
# platform core; the key codes and the action table (platform/input) lie below the window. The
# sources of each folder include, and its libraries link, only the folders listed for it below
# (ARCHITECTURE.md and the README's layout table say the same).
set -euo pipefail
source_dir=${1:?usage: check-layers.sh SOURCE_DIR LINK_GRAPH}
link_graph=${2:?usage: check-layers.sh SOURCE_DIR LINK_GRAPH}

# Most specific folder first: a file belongs to the first folder its path starts with.
folders=(platform/core platform/input platform cave replay geometry image render ui app tools)
declare -A allowed=(
  [platform/core]="platform/core"
  [platform/input]="platform/input platform/core"
  [platform]="platform"
  [cave]="cave platform/core"
  [replay]="replay cave platform/core"
  [geometry]="geometry platform"
  [image]="image platform"
  [render]="render cave geometry image platform"
  [ui]="ui platform"
  [app]="app ui render replay cave geometry image platform"
  [tools]="tools replay cave image platform/core"
)

# Libraries that link nothing of the window, the graphics or the sound, directly or through
# another library: tools and tests drive them headless.
headless=(gx_platform_core gx_input gx_cave gx_cave_source gx_replay gx_config gx_editor
          gx_screens gx_cave_tools gx_tool_commands)
windowing='^(gx_window|gx_image2d|gx_render|gx_audio|gx_geometry_gl|SDL2::.*|OpenGL::.*|X11::.*)$'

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

# The system headers of the windowing, graphics and sound libraries stay out of the cave engine,
# the key codes and the action table.
for folder in cave platform/input; do
  if grep -rnE '^#include <(SDL|GL/|AL/|alsa/|pulse/|lodepng|ft2build|meshoptimizer)' "$folder"; then
    echo "$folder includes a graphical, windowing or sound header"
    faults=$((faults + 1))
  fi
done

# No two files of the game's own layer use each other in a loop: a header and its source count as
# one file, and each use is an include of another one's header.
loops=$(git ls-files 'app/*.h' 'app/*.cpp' 2>/dev/null || find app -name '*.h' -o -name '*.cpp')
loops=$(for file in $loops; do
  grep -h '^#include "app/' "$file" | sed -E 's/.*#include "([^"]*)\.h".*/\1/' |
    while read -r used; do [[ $used == "${file%.*}" ]] || echo "${file%.*} $used"; done
done | tsort 2>&1 >/dev/null || true)
if [[ -n $loops ]]; then
  echo "files of app/ use each other in a loop:"
  echo "$loops"
  faults=$((faults + 1))
fi

# Dear ImGui is the panels' layer's and the game's: the layers below draw without it.
if grep -rnE '^#include <(imgui|backends/imgui)' platform cave replay geometry image render; then
  echo "a layer below the panels includes Dear ImGui"
  faults=$((faults + 1))
fi

# Lines "<library> <its folder> <linked library> <its folder or 'system'>", and one
# "<library> <its folder> - none" for every library, written when configuring.
declare -A links_of=()
while read -r library folder linked linked_folder; do
  if [[ $linked_folder == none ]]; then
    links_of[$library]+=""
    continue
  fi
  links_of[$library]+="$linked "
  [[ $linked_folder != system ]] || continue
  layer=$(folder_of "$folder")
  [[ -n $layer ]] || continue  # tests may link what they need
  if ! may_use "$layer" "$linked_folder"; then
    echo "$library ($folder) links $linked ($linked_folder), above its layer"
    faults=$((faults + 1))
  fi
done <"$link_graph"

reaches_window() {  # reaches_window LIBRARY: prints the first windowing library it links
  local -A seen=()
  local queue=("$1") current next
  while ((${#queue[@]} > 0)); do
    current=${queue[0]}
    queue=("${queue[@]:1}")
    for next in ${links_of[$current]:-}; do
      [[ -z ${seen[$next]:-} ]] || continue
      seen[$next]=1
      if [[ $next =~ $windowing ]]; then
        echo "$current -> $next"
        return 0
      fi
      queue+=("$next")
    done
  done
  return 1
}

for library in "${headless[@]}"; do
  if [[ -z ${links_of[$library]+set} ]]; then
    echo "$library is not in the link graph"
    faults=$((faults + 1))
  elif through=$(reaches_window "$library"); then
    echo "$library links a window, graphics or sound library ($through)"
    faults=$((faults + 1))
  fi
done

if ((faults > 0)); then
  echo "$faults use(s) against the direction of the layers"
  exit 1
fi
echo "every include and link points down the layers"
