#!/usr/bin/env bash
# Lists the file-local names (anonymous namespaces, statics) that two sources of one target both
# define, among the sources the unity build compiles in batches. Such a pair in one batch fails
# to compile or, worse, lets a call reach the other file's function: list one of the two in
# MARVANE_UNITY_ALONE (cmake/build_speed.cmake). Builds the libraries and the programs without
# optimisation and without batches in build-names/, where every used function keeps its symbol.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-names -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_UNITY_BUILD=OFF \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-names -j"$(nproc)" >/dev/null
python3 - "$PWD" <<'PY'
import collections, glob, os, re, subprocess, sys
root = sys.argv[1]
text = open(os.path.join(root, 'cmake/build_speed.cmake')).read()
alone = set(text.split('set(MARVANE_UNITY_ALONE')[1].split(')')[0].split())
found = 0
for target_dir in glob.glob('build-names/**/CMakeFiles/*.dir', recursive=True):
    names = collections.defaultdict(set)
    for obj in glob.glob(target_dir + '/**/*.o', recursive=True):
        source = os.path.relpath(os.path.join(os.path.dirname(os.path.dirname(target_dir)), obj.split('.dir/')[1][:-2]), 'build-names')
        if 'autogen' in source or 'cmake_pch' in source or source in alone:
            continue
        symbols = subprocess.run(['nm', '-C', '--defined-only', obj], capture_output=True, text=True).stdout
        for name in set(re.findall(r'\(anonymous namespace\)::(\w+)', symbols)):
            names[name].add(source)
        for line in symbols.splitlines():
            kind, _, symbol = line.partition(' ')[2].partition(' ')
            if kind == 't' and re.match(r'(marvane::)?[A-Za-z]\w*\(', symbol) and not symbol.startswith('decltype'):
                names[symbol.split('(')[0]].add(source)
    for name, sources in sorted(names.items()):
        if len(sources) > 1:
            found += 1
            print(os.path.basename(target_dir)[:-4], name, ' '.join(sorted(sources)))
print(f'{found} clashing names')
sys.exit(1 if found else 0)
PY
