#!/usr/bin/env bash
# Checks that the test command's build after the programs' build (scripts/test.sh after
# scripts/run.sh) compiles no object of the programs again, i.e. that both use the same flags.
# Runs on a fresh clone of the committed tree in build-check/ (removed afterwards); prints the
# objects that were compiled again and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$PWD/build-check
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
git clone -q . "$work/tree"
cd "$work/tree"
objects() { find build -name '*.o' -printf '%p %T@\n' | sort; }
scripts/build.sh --programs >/dev/null
objects >"$work/programs"
scripts/build.sh >/dev/null
objects >"$work/tests"
rebuilt=$(join "$work/programs" "$work/tests" | awk '$2 != $3 {print $1}')
echo "objects of the programs: $(wc -l <"$work/programs"), compiled again by the test build: $(grep -c . <<<"$rebuilt" || true)"
[ -z "$rebuilt" ] || { echo "$rebuilt"; exit 1; }
