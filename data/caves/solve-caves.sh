#!/usr/bin/env bash
# Finds a stored solution for every cave and level with gravlox-tool cave-solve and writes
# data/caves/solutions.txt. Run after changing a cave:
#   data/caves/solve-caves.sh build [CAVES] [LEVELS]     e.g. ... build "C D" "4 5"
# Pairs already solved stay as they are unless named. Two beam widths search and the shorter
# way is kept, a third, wider one when both fail; a pair still unsolved is reported, and its
# cave wants redesigning.
set -euo pipefail

# The whole script is one function, read in full before it runs: editing the file while a long
# run goes on cannot change what the run does.
main() {
cd "$(dirname "$0")"
build=${1:?usage: solve-caves.sh BUILD_DIR [CAVES] [LEVELS]}
caves=${2:-"A B C D E F G H I J K L M N O P Q R S T"}
levels=${3:-"1 2 3 4 5"}
tool=$(realpath "../../$build/tools/gravlox-tool")
set_file=$(realpath "../../$build/run/gravlox1_real.cav")
out=solutions.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Hints for caves whose first deed collects nothing: cells to lead the hero through.
declare -A via=(
  [C]="8,7;19,7;30,7"             # the plugs over the firefly wells
  [D]="7,7;15,7;23,7;31,7"        # the plugs over the butterfly wells
  [P]="5,2"                       # the plug over the butterfly well
  [S]="15,6;24,6"
)

export tool set_file work

# Ends every solution line with "record SHA-256", the cave record it solves, so that the game
# finds the solution for that cave in any set that holds it unchanged.
name_records() {
  "$tool" cave-hash "$set_file" | awk -v file="$1" '
    $1 != "set" { sha[$1] = $2 }
    END {
      while ((getline line < file) > 0) {
        if (line ~ /^#/) { print line; continue }
        sub(/ record [0-9a-f]+$/, "", line)
        split(line, w, " ")
        print line " record " sha[w[1]]
      }
    }' > "$1.new"
  mv "$1.new" "$1"
}

jobs=()
for cave in $caves; do
  for level in $levels; do
    index=$(( $(printf '%d' "'$cave") - 65 ))
    jobs+=("$cave $level $((1000 + index * 10 + level))")
  done
done
printf '%s\n' "${jobs[@]}" | while read -r cave level seed; do
  echo "$cave $level $seed ${via[$cave]:--}"   # no trailing blank: xargs -L would join lines
done | xargs -P 6 -L 1 bash -c 'cave=$0 level=$1 seed=$2 hint=$3
  args=(); [ "$hint" != "-" ] && args=(--via "$hint")
  best=""
  # The narrow beam and a wider one both search; the shorter way is kept. The widest beam
  # only searches when neither found a way.
  for beam in 150 600 2000; do
    [ "$beam" = 2000 ] && [ -n "$best" ] && break
    if line=$(timeout 600 "$tool" cave-solve "$set_file" "$cave" "$level" --seed "$seed" \
              --beam "$beam" "${args[@]}" 2>/dev/null); then
      if [ -z "$best" ] || [ ${#line} -lt ${#best} ]; then best=$line; fi
    fi
  done
  if [ -n "$best" ]; then
    echo "$cave $level seed $seed $best" > "$work/$cave$level"
  else
    echo "unsolved: cave $cave level $level" >&2
  fi'

touch "$out"
for f in "$work"/*; do
  [ -e "$f" ] || continue
  key=$(cut -d' ' -f1,2 "$f")
  grep -v "^$key seed " "$out" > "$out.new" || true
  cat "$f" >> "$out.new"
  mv "$out.new" "$out"
done
{ grep '^#' "$out" || true; grep -v '^#' "$out" | sort -k1,1 -k2,2n; } > "$out.new"
mv "$out.new" "$out"
name_records "$out"
echo "$(grep -vc '^#' "$out") solutions in $out"
}

main "$@"
