#!/usr/bin/env bash
# Replays a fuzz target's seed corpus and regression inputs, then fuzzes a fixed number of runs
# from a fixed seed in a scratch copy of the corpus (the kept corpus is never written to). The
# corpus is not reloaded and addresses are not randomised, so the run depends on nothing but
# its inputs.
# usage: run_fuzzer.sh FUZZER CORPUS_DIR REGRESSION_DIR RUNS
set -euo pipefail
fuzzer=$1 corpus=$2 regressions=$3 runs=$4

mapfile -t inputs < <(find "$corpus" "$regressions" -type f ! -name '.*' 2>/dev/null | sort)
if [ ${#inputs[@]} -gt 0 ]; then
  "$fuzzer" -rss_limit_mb=2048 "${inputs[@]}"
fi

# A finding is written beside the test's working directory, where it outlives the scratch copy.
artifacts="$PWD/$(basename "$fuzzer")-"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ ${#inputs[@]} -gt 0 ]; then cp "${inputs[@]}" "$scratch"/ 2>/dev/null || true; fi
cd "$scratch"
# Without address randomisation: compared pointers feed the mutations, so they must not change.
setarch "$(uname -m)" --addr-no-randomize \
  "$fuzzer" -seed=1 -runs="$runs" -reload=0 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts" "$scratch"
