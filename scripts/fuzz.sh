#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour checks)
# in build-fuzz/, each on its own, and runs each that built for the given time,
# one after the other; a target that does not build is reported and fails the run.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# FUZZ_JOBS sets the compile jobs (default 2). FUZZ_BUILD=build-asan builds the
# targets in the sanitizer test build instead (scripts/test.sh --sanitize), on
# its libraries as they are: only the targets compile, and coverage comes from
# the targets alone, which is enough to replay the corpora and fuzz briefly (the
# check of .ci/run); for fuzzing in earnest use build-fuzz/.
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
# Each target is built on its own, so that one that does not compile keeps none of the others from running.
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
printf '%-16s %12s %10s %9s %9s %5s\n' target executions per-second coverage findings slow
for t in "${targets[@]}"; do
  if [[ ! " ${built[*]} " == *" $t "* ]]; then
    printf '%-16s %12s\n' "$t" 'not built'
    continue
  fi
  corpus=$build/corpus/$t findings=$build/findings/$t log=$build/fuzz-$t.log
  mkdir -p "$corpus" "$findings"
  status=0
  dict=()
  [ -f fuzz/"$t".dict ] && dict=(-dict=fuzz/"$t".dict)
  "$build"/fuzz/fuzz_"$t" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 -detect_leaks=0 \
    -entropic_scale_per_exec_time=1 -artifact_prefix="$findings/" "$corpus" fuzz/corpus/"$t" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  # Edges covered, as libFuzzer last reported them.
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$findings" -type f -name 'slow-unit-*' | wc -l)
  printf '%-16s %12s %10s %9s %9s %5s\n' "$t" "${runs:-?}" "${rate:-?}" "${cov:-?}" "$found" "$slow"
  if ((status != 0 || found != 0)); then
    failed=1
    grep -m3 -E 'property broken|ERROR: |runtime error' "$log" | sed 's/^/    /' || true
  fi
done
exit $failed
