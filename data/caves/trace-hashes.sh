#!/usr/bin/env bash
# Writes data/caves/trace-hashes.txt: the SHA-256 of `gravlox-tool cave-play --trace` for every
# stored solution and for a fixed table of random plays. The suite holds the cave engine to
# these hashes, so that work beside the rules (events, saved play states, replays) cannot
# change a single tick. Remake the file only when a change to the rules is meant:
#   data/caves/trace-hashes.sh build
set -euo pipefail
cd "$(dirname "$0")"
build=${1:?usage: trace-hashes.sh BUILD_DIR}
tool=$(realpath "../../$build/tools/gravlox-tool")
set_file=$(realpath "../../$build/run/gravlox1_real.cav")
out=trace-hashes.txt

trace_hash() {  # CAVE LEVEL SEED MOVES
  "$tool" cave-play "$set_file" "$1" "$2" --seed "$3" --moves "$4" --trace | sha256sum | cut -c1-64
}

{
  echo "# CAVE LEVEL seed SEED moves MOVES sha256 HASH of the cave-play --trace output"
  grep -v '^#' solutions.txt | while read -r cave level _ seed _ moves _; do
    echo "$cave $level seed $seed moves $moves sha256 $(trace_hash "$cave" "$level" "$seed" "$moves")"
  done
  # Random plays: every cave at a random level, 400 random moves, waits and snaps included.
  python3 - <<'PY' | while read -r cave level seed moves; do
import random
rng = random.Random(20261230)
for index in range(40):
    cave = "ABCDEFGHIJKLMNOPQRST"[index % 20]
    level = rng.randint(1, 5)
    seed = rng.randint(0, 2**32 - 1)
    moves = "".join(rng.choice("UUURRRDDDLLL..urdl") for _ in range(400))
    print(cave, level, seed, moves)
PY
    echo "$cave $level seed $seed moves $moves sha256 $(trace_hash "$cave" "$level" "$seed" "$moves")"
  done
} >"$out"
echo "wrote $(grep -vc '^#' "$out") hashes to data/caves/$out"
