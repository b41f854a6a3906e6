#!/usr/bin/env bash
# A Q_OBJECT class added to a globbed library in an existing build folder is
# moc'd by the next build: a scratch project builds a library with the
# project's helpers, gets a new Q_OBJECT header and source, and is built again
# without a new configure; the program then links and names the new class.
# Arguments: the repository root, the CMake generator, the C++ compiler.
set -euo pipefail
root=$1 generator=$2 compiler=$3
scratch=$(mktemp -d /tmp/tarvo-moc-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/src/parts"

cat >"$scratch/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(scratch CXX)
set(CMAKE_CXX_STANDARD 20)
include("$root/cmake/TarvoHelpers.cmake")
find_package(Qt6 REQUIRED COMPONENTS Core)
tarvo_glob_library(scratch_parts "\${PROJECT_SOURCE_DIR}/src/parts" QT DEPS Qt6::Core)
add_executable(scratch_main main.cpp)
target_link_libraries(scratch_main PRIVATE scratch_parts)
CMAKE

# class_source NAME FILE: a QObject subclass in src/parts/FILE.{h,cpp}.
class_source() {
  printf '#pragma once\n#include <QObject>\n\nclass %s : public QObject {\n    Q_OBJECT\npublic:\n    %s();\n};\n' \
    "$1" "$1" >"$scratch/src/parts/$2.h"
  printf '#include "parts/%s.h"\n\n%s::%s() = default;\n' "$2" "$1" "$1" >"$scratch/src/parts/$2.cpp"
}
# main_source NAME...: a program printing each class's name from its meta-object.
main_source() {
  {
    echo '#include <cstdio>'
    for name in "$@"; do echo "#include \"parts/${name,,}.h\""; done
    echo 'int main() {'
    for name in "$@"; do echo "    { $name object; std::puts(object.metaObject()->className()); }"; done
    echo '}'
  } >"$scratch/main.cpp"
}

class_source First first
main_source First
cmake -S "$scratch" -B "$scratch/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$scratch/build" >/dev/null
# File times must be seen as newer than the first build's outputs.
sleep 1.1

class_source Second second
main_source First Second
if ! cmake --build "$scratch/build" >"$scratch/rebuild.log" 2>&1; then
  cat "$scratch/rebuild.log"
  echo "FAIL: the rebuild after adding a Q_OBJECT header did not link"
  exit 1
fi
names=$("$scratch/build/scratch_main" | tr '\n' ' ')
if [[ $names != "First Second " ]]; then
  echo "FAIL: the program names '$names', not 'First Second '"
  exit 1
fi
echo "the new Q_OBJECT class was moc'd in the existing build folder"
