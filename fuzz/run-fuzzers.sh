#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz and runs each for a given time.
#   fuzz/run-fuzzers.sh [SECONDS] [TARGET...]
# Defaults: 600 seconds, every target. At most FUZZ_JOBS fuzzers (default 4)
# run at once. Each starts from its committed seeds in fuzz/corpus/<target> and
# its past crashes in fuzz/crashes/<target>; what it learns goes to
# build-fuzz/corpus/<target>, a crashing or hanging input to
# build-fuzz/artifacts/<target>/, its output to build-fuzz/logs/<target>.log.
# A fixed crash's input belongs in fuzz/crashes/<target>/, where the normal
# test suite replays it.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-fuzz
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_prefs fuzz_textfiles fuzz_version fuzz_picture)
jobs=${FUZZ_JOBS:-4}

cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DGLYPHNOTE_FUZZ=ON -DGLYPHNOTE_SANITIZE=ON -DGLYPHNOTE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# Limits per target: the longest input worth mutating and the longest a single
# input may take before it counts as a hang.
options_for() {
  case $1 in
    fuzz_prefs) echo "-max_len=1024 -timeout=5" ;;
    fuzz_textfiles) echo "-max_len=8192 -timeout=5" ;;
    fuzz_version) echo "-max_len=4096 -timeout=5" ;;
    fuzz_picture) echo "-max_len=16384 -timeout=20 -dict=$top/fuzz/fuzz_picture.dict" ;;
    *) echo "-timeout=10" ;;
  esac
}

run_one() {
  local target=$1
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target" "$build/logs"
  local inputs=("$build/corpus/$target" "$top/fuzz/corpus/$target")
  [ -d "$top/fuzz/crashes/$target" ] && inputs+=("$top/fuzz/crashes/$target")
  # shellcheck disable=SC2046 # the options are meant to split into words
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" "${inputs[@]}" \
    $(options_for "$target") -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target/" >"$build/logs/$target.log" 2>&1
}

status=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  echo "fuzzing $target for $seconds s"
  run_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

for target in "${targets[@]}"; do
  log=$build/logs/$target.log
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || echo "cov: ? ft: ?")
  found=$(find "$build/artifacts/$target" -type f | wc -l)
  echo "$target: $runs runs, $last, $found artifact(s)"
done
exit "$status"
