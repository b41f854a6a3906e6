#!/usr/bin/env bash
# Installs what is missing, checks the layout of the C++ files and the layer
# order of src/, builds and runs every test: the debug build, the whole suite
# again under AddressSanitizer + UBSan, the link and platform tests under
# ThreadSanitizer, and a short fuzz smoke run. Exits non-zero on any failure.
# The builds are the ci-* presets: the same code and flags as debug, asan and
# tsan, compiled a batch of files at a time with line tables only, which
# takes well under half the time on a small machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# Most tests spend their time waiting for a unit, a timer or a child
# program, not computing: a few more at once than there are processors keeps
# a small machine busy.
test_jobs=$((jobs + 4))
export TARVO_CCACHE=$(command -v ccache || true)
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
status=0

echo "== format: every tracked C++ file as .clang-format lays it out"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1
echo "== layers: the include lines of src/"
bash scripts/check-layers.sh || status=1

# preset, ctest args...; build_targets, when set, names the only targets built
run_preset() {
  local preset=$1; shift
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" ${build_targets:+--target $build_targets}
  echo "== $preset: tests"
  bash scripts/with-keyring.sh ctest --test-dir "build/$preset" -j "$test_jobs" --timeout 600 "$@" || status=1
}

run_preset ci-debug
run_preset ci-asan
# ThreadSanitizer watches the threaded parts, the link and the platform: only
# their test programs are built (a test of these labels in another program
# would not run here).
build_targets="link_tests platform_tests" run_preset ci-tsan -L 'link|platform'
if [ -f fuzz/CMakeLists.txt ] && command -v clang++ >/dev/null; then
  echo "== fuzz: build and smoke run"
  cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "$jobs"
  # Each target 30 s, as many at once as there are processors.
  bash scripts/fuzz-smoke.sh 30 "$jobs" || status=1
fi
exit $status
