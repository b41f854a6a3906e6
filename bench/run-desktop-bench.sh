#!/usr/bin/env bash
# Runs the desktop program's and the link's benchmarks in one go and prints
# a table: figure, measured, floor or target, verdict. The desktop figures
# come from a real X window on a virtual display (xvfb-run), with a private
# D-Bus session and keyring. The floor program (desktop_floor_bench: the
# same wake-ups and windows with none of the program's work) runs after
# it, on a virtual display of its own, so that the program's CPU while
# metering is shown beside the least it could be on this machine.
#   bash bench/run-desktop-bench.sh [build folder, default build/release]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release}
out=$(mktemp -d /tmp/tarvo-desktop-bench.XXXXXX)
trap 'rm -rf "$out"' EXIT

"$build/bench/session_bench" --benchmark_format=json > "$out/session.json"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
    bash "$top/scripts/with-keyring.sh" "$build/bench/desktop_bench" --benchmark_format=json > "$out/desktop.json"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
    bash "$top/scripts/with-keyring.sh" "$build/bench/desktop_floor_bench" --benchmark_format=json > "$out/floor.json"

python3 - "$out/session.json" "$out/desktop.json" "$out/floor.json" <<'PY'
import json, sys
runs = {}
for path in sys.argv[1:]:
    for b in json.load(open(path))["benchmarks"]:
        runs[b["name"].split("/iterations")[0]] = b

def get(name, counter):
    b = runs.get(name)
    if b is None or b.get("error_occurred"):
        return None
    return b.get(counter)

rows = []
def row(figure, value, unit, target, ok=None):
    shown = "failed to run" if value is None else f"{value:.3f} {unit}".strip()
    verdict = "-" if value is None or ok is None else ("met" if ok(value) else "MISSED")
    rows.append((figure, shown, target, verdict))

s = runs.get("BM_SessionUp", {})
row("session up (connect + login)", get("BM_SessionUp", "session_ms"), "ms",
    f"floor {s.get('sends', 0):.0f} sends x 10 ms = {s.get('floor_ms', 0):.0f} ms")
row("session up / floor", get("BM_SessionUp", "ratio"), "x", "<= 1.10", lambda v: v <= 1.10)
row("session up / its (sends - 1) pauses", get("BM_SessionUp", "ratio_to_pauses"), "x", "<= 1.10", lambda v: v <= 1.10)
row("knob step to the unit, median", get("BM_KnobStep", "median_ms"), "ms", "< 1 ms", lambda v: v < 1)
row("knob step to the unit, p99", get("BM_KnobStep", "p99_ms"), "ms", "< 3 ms", lambda v: v < 3)
row("start-up to first painted frame", get("BM_StartUp", "startup_ms"), "ms", "< 100 ms", lambda v: v < 100)
row("CPU, disconnected, idle", get("BM_IdleDisconnected", "cpu_pct"), "%", "< 0.1 %", lambda v: v < 0.1)
def ratio(name, floor, counter):
    value, least = get(name, counter), get(floor, counter)
    return None if value is None or not least else value / least

def metering_with_floor(figure, name, floor, floor_figure):
    # The program's CPU, the floor's, and the one over the other, by the
    # ticks and by the process's CPU clock.
    for counter, how in (("cpu_pct", ""), ("cpu_clock_pct", " by the CPU clock")):
        indent = "" if not how else "  "
        row(indent + figure + how, get(name, counter), "%", "< 1 %", lambda v: v < 1)
        row("  its floor, " + floor_figure + how, get(floor, counter), "%", "< 1 %", lambda v: v < 1)
        row("  the program / its floor" + how, ratio(name, floor, counter), "x", "(1 = nothing but the floor)")

metering_with_floor("CPU, main menu, 30 reports/s", "BM_Metering/page:0/meter_ms:33", "BM_Floor/windows:1",
                    "1 window")
metering_with_floor("CPU, 7 band windows open, 30 reports/s", "BM_Metering/page:1/meter_ms:33",
                    "BM_Floor/windows:8", "8 windows")
row("floor: the wake-ups alone, no window", get("BM_Floor/windows:0", "cpu_pct"), "%", "(timer and reader thread)")
row("  the same by the CPU clock", get("BM_Floor/windows:0", "cpu_clock_pct"), "%", "(timer and reader thread)")
row("CPU, main menu, 10 reports/s", get("BM_Metering/page:0/meter_ms:100", "cpu_pct"), "%", "(how it grows)")
row("CPU, main menu, 100 reports/s", get("BM_Metering/page:0/meter_ms:10", "cpu_pct"), "%", "(how it grows)")
row("resident memory, metering", get("BM_Metering/page:1/meter_ms:33", "rss_mb"), "MB", "< 50 MB", lambda v: v < 50)

widths = [max(len(r[i]) for r in rows + [("figure", "measured", "floor/target", "verdict")]) for i in range(4)]
for r in [("figure", "measured", "floor/target", "verdict")] + rows:
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)))
PY
