#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour checks)
# in build-fuzz/, each on its own, and runs each that built for the given time;
# a target that does not build is reported and fails the run.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# FUZZ_JOBS sets the compile jobs and how many targets run at once (default 2).
# FUZZ_BUILD=build-asan builds the targets in the sanitizer test build instead
# (scripts/test.sh --sanitize), on its libraries as they are: only the targets
# compile, and coverage comes from the targets alone, which is enough to replay
# the corpora and fuzz briefly (the check of .ci/run); for fuzzing in earnest use
# build-fuzz/.
# Targets: receive, cp932, update_reply, practice_intake, client_replies,
# direct_message, launcher_receive (all when none is named); a target with a
# dictionary (fuzz/<target>.dict) is given it. Each starts from its seeds in
# fuzz/corpus/<target>/ plus what earlier runs found (build-fuzz/corpus/<target>/);
# an input that breaks a property or crashes is kept as
# build-fuzz/findings/<target>/crash-* (in FUZZ_BUILD when that is given). An input
# that took over 10 seconds (slow-unit-*) is counted apart: on a machine busy
# with other work that is often the machine, so run it again before hunting.
# Inputs that run faster are tried more often: the reply handlers that build a
# race window take a hundred times longer than the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(receive cp932 update_reply practice_intake client_replies direct_message launcher_receive)

build=${FUZZ_BUILD:-build-fuzz}
if [ "$build" = build-fuzz ]; then
  # Line tables are all the checks' reports need, as in the sanitizer test build.
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DBUILD_TESTING=OFF -DMARVANE_FUZZ=ON -DMARVANE_SANITIZE=ON >/dev/null
else
  [ -f "$build"/CMakeCache.txt ] || { echo "$build is not configured: run scripts/test.sh --sanitize first"; exit 1; }
  cmake -S . -B "$build" -DMARVANE_FUZZ=ON -DMARVANE_FUZZ_COVERAGE=OFF >/dev/null
fi
# All targets build side by side, going on past one that does not compile; then each is built on
# its own, which is done at once for those that built and gives the log of one that does not, so
# that it keeps none of the others from running.
cmake --build "$build" -j"${FUZZ_JOBS:-2}" --target "${targets[@]/#/fuzz_}" -- -k 0 >"$build"/build-all.log 2>&1 || true
failed=0
built=()
for t in "${targets[@]}"; do
  if cmake --build "$build" -j"${FUZZ_JOBS:-2}" --target fuzz_"$t" >"$build"/build-"$t".log 2>&1; then
    built+=("$t")
  else
    failed=1
    echo "fuzz_$t does not build ($build/build-$t.log):"
    grep -m5 -E 'error|Error' "$build"/build-"$t".log | sed 's/^/    /' || true
  fi
done

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
# Runs one target and leaves its line of the table, and what it found, in its own files.
fuzz_one() {
  local t=$1 corpus=$build/corpus/$1 findings=$build/findings/$1 log=$build/fuzz-$1.log status=0 dict=()
  mkdir -p "$corpus" "$findings"
  [ -f fuzz/"$t".dict ] && dict=(-dict=fuzz/"$t".dict)
  "$build"/fuzz/fuzz_"$t" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 -detect_leaks=0 \
    -entropic_scale_per_exec_time=1 -artifact_prefix="$findings/" "$corpus" fuzz/corpus/"$t" >"$log" 2>&1 || status=$?
  local runs rate cov found slow
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  # Edges covered, as libFuzzer last reported them.
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$findings" -type f -name 'slow-unit-*' | wc -l)
  printf '%-16s %12s %10s %9s %9s %5s\n' "$t" "${runs:-?}" "${rate:-?}" "${cov:-?}" "$found" "$slow" >"$log".row
  if ((status != 0 || found != 0)); then
    grep -m3 -E 'property broken|ERROR: |runtime error' "$log" | sed 's/^/    /' >>"$log".row || true
    return 1
  fi
}

# Each target runs on one core, so as many run side by side as there are compile jobs; the table
# lists them in order once all have run.
running=0
for t in "${built[@]}"; do
  if ((running >= ${FUZZ_JOBS:-2})); then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done

printf '%-16s %12s %10s %9s %9s %5s\n' target executions per-second coverage findings slow
for t in "${targets[@]}"; do
  if [[ " ${built[*]} " == *" $t "* ]]; then
    cat "$build"/fuzz-"$t".log.row
  else
    printf '%-16s %12s\n' "$t" 'not built'
  fi
done
exit $failed
