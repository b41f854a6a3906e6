#!/usr/bin/env bash
# The configure fails loudly, naming what is missing, where a build leaves out
# a folder that something in it needs, or links a library above its layer;
# and a build that needs nothing it left out configures.
# Arguments: the repository root, the CMake generator, the C++ compiler.
set -euo pipefail
root=$1 generator=$2 compiler=$3
scratch=$(mktemp -d /tmp/tarvo-configure-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect VERDICT(ok|error) TEXT SOURCE ARGS...: configures SOURCE with ARGS;
# on an error, its message must hold TEXT.
expect() {
  local verdict=$1 text=$2 source=$3
  shift 3
  rm -rf "$scratch/build"
  local got=ok
  cmake -S "$source" -B "$scratch/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" -DTARVO_BUILD_BENCH=OFF "$@" \
    >"$scratch/out.txt" 2>&1 || got=error
  if [[ $got != "$verdict" ]] || { [[ $got == error ]] && ! grep -qF -- "$text" "$scratch/out.txt"; }; then
    echo "FAIL: configure of ${source#"$scratch"/} with ${*:-no options}: expected $verdict${text:+ naming '$text'}, got $got:"
    tail -20 "$scratch/out.txt"
    failures=$((failures + 1))
  fi
}

# The tests start the simulator: leaving sim/ out fails, unless the tests are off too.
expect error "needs tarvo-unit-sim" "$root" -DTARVO_SKIP_DIRS=sim -DTARVO_WITH_GUI=OFF
expect ok "" "$root" -DTARVO_SKIP_DIRS="sim;tools" -DTARVO_BUILD_TESTS=OFF -DTARVO_WITH_GUI=OFF
# The program's own tests start the demo-connection tool.
expect error "needs tarvo-demo-connection" "$root" -DTARVO_SKIP_DIRS=tools
# A folder to leave out must be one of the build's.
expect error "TARVO_SKIP_DIRS names sims" "$root" -DTARVO_SKIP_DIRS=sims -DTARVO_BUILD_TESTS=OFF -DTARVO_WITH_GUI=OFF
# A left-out layer fails whatever is built on it.
expect error "needs tarvo_panel" "$root" -DTARVO_SKIP_DIRS=src/panel -DTARVO_BUILD_TESTS=OFF -DTARVO_WITH_GUI=OFF

# A scratch tree with the project's helpers: a listed folder without a
# CMakeLists.txt, an empty library folder and a link up the layers all fail.
mkdir -p "$scratch/tree/src/link" "$scratch/tree/src/platform" "$scratch/tree/src/empty"
echo 'int linkPart() { return 1; }' >"$scratch/tree/src/link/part.cpp"
echo 'int platformPart() { return 2; }' >"$scratch/tree/src/platform/part.cpp"
write_tree() {  # the top CMakeLists.txt with these lines after the helpers
  {
    echo 'cmake_minimum_required(VERSION 3.25)'
    echo 'project(scratch CXX)'
    echo "include(\"$root/cmake/TarvoHelpers.cmake\")"
    printf '%s\n' "$@"
  } >"$scratch/tree/CMakeLists.txt"
}
write_tree 'tarvo_add_subdirs(src/nowhere)'
expect error "src/nowhere/CMakeLists.txt is missing" "$scratch/tree"
write_tree 'tarvo_glob_library(tarvo_empty "${PROJECT_SOURCE_DIR}/src/empty")'
expect error "no .cpp files" "$scratch/tree"
write_tree 'tarvo_glob_library(tarvo_link "${PROJECT_SOURCE_DIR}/src/link")' \
  'tarvo_glob_library(tarvo_platform "${PROJECT_SOURCE_DIR}/src/platform" DEPS tarvo_link)'
expect error "tarvo_platform links tarvo_link" "$scratch/tree"
write_tree 'tarvo_glob_library(tarvo_platform "${PROJECT_SOURCE_DIR}/src/platform")' \
  'tarvo_glob_library(tarvo_link "${PROJECT_SOURCE_DIR}/src/link" DEPS tarvo_platform)'
expect ok "" "$scratch/tree"
write_tree 'tarvo_glob_library(tarvo_link "${PROJECT_SOURCE_DIR}/src/link" DEPS tarvo_platform)'
expect error "tarvo_link needs tarvo_platform" "$scratch/tree"
exit $((failures > 0))
