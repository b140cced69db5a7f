#!/usr/bin/env bash
# Builds the benchmarks (Release, -DTIMEVAL_BUILD_BENCH=ON, in build-bench),
# runs them and prints the medians against the targets:
#   - timeval_bench, every benchmark repeated (wall and CPU time of the thread);
#   - timeval_startup_probe, start-up to an idle main window without the
#     splash wait, run several times in processes of their own;
#   - timeval_peak_probe, peak memory with every kind of window open.
# The machine is described first and the load average is printed before and
# after: on a shared machine the wall times grow with the load, CPU times less.
#
# Environment: BUILD_DIR (default <repo>/build-bench), REPETITIONS (10),
# STARTUP_RUNS (15), JOBS (2), BENCH_FILTER (a --benchmark_filter regex).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
repetitions=${REPETITIONS:-10}
startup_runs=${STARTUP_RUNS:-15}
jobs=${JOBS:-2}
filter=${BENCH_FILTER:-.}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTIMEVAL_BUILD_BENCH=ON -DTIMEVAL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target timeval_bench timeval_startup_probe timeval_peak_probe -j"$jobs"

export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 700 "$scratch"
export XDG_RUNTIME_DIR=$scratch

echo
echo "Date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -n1)," \
     "$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) memory"
echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# Benchmarks: the grid text check runs first and stops the run on a mismatch.
"$build/bench/timeval_bench" --benchmark_filter="$filter" \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$scratch/bench.json" --benchmark_out_format=json >"$scratch/bench.txt"

# Start-up: the launch time is read just before the program starts, so the
# time to idle includes loading the program and its libraries.
: >"$scratch/startup.txt"
for _ in $(seq "$startup_runs"); do
    launch=$(date +%s%N)
    line=$(TIMEVAL_LAUNCH_NS=$launch "$build/bench/timeval_startup_probe")
    ended=$(date +%s%N)
    echo "$line whole_process_us=$(( (ended - launch) / 1000 ))" >>"$scratch/startup.txt"
done

"$build/bench/timeval_peak_probe" >"$scratch/peak.txt"

echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

python3 - "$scratch" <<'PY'
import json, statistics, sys, os

scratch = sys.argv[1]
with open(os.path.join(scratch, "bench.json")) as f:
    data = json.load(f)

def ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]

# Benchmark name: (what it measures, target in ms)
targets = {
    "BM_LoanFirstCalculate": ("Loan Calculate 32760 months + first paint, first", 40),
    "BM_LoanRepeatedCalculate": ("Loan Calculate 32760 months + paint, repeated", 25),
    "BM_LoanScrollPage": ("Loan grid: scroll a page and paint", None),
    "BM_LoanScheduleModel": ("Loan schedule alone (model)", None),
    "BM_DepreciationFirstCalculate": ("Depreciation SL life 32766 + paint, first", 25),
    "BM_DepreciationRepeatedCalculate": ("Depreciation SL life 32766 + paint, repeated", 25),
    "BM_RateOfReturn32768": ("internalRateOfReturn, 32768 flows, 15 %", 10),
    "BM_RateOfReturn32768FarFromGuess": ("internalRateOfReturn, 32768 flows, 1/3 % (far from the guess)", 10),
    "BM_AllRates400": ("allRatesOfReturn, 400 flows, rates 10 % and 20 %", 10),
    "BM_AllRates32768": ("allRatesOfReturn, 32768 flows, rates 10 % and 20 %", 100),
    "BM_ChoiceByMarr8x30": ("Choice by MARR, 8 alternatives of 30 periods", 16),
    "BM_ChoiceByMarr8x30Overhauled": ("Choice by MARR, 8 alternatives of 30 periods with an overhaul (several rates)", 16),
    "BM_ChoiceAndWorthCurves8x30": ("Chart of PW against MARR with the choice by MARR (200 rates), 8 alternatives of 30 periods", 16),
    "BM_EvaluateFirst": ("Evaluate, study period 30000 + grids, first", 50),
    "BM_EvaluateRepeated": ("Evaluate, study period 30000 + grids, repeated", 50),
    "BM_CashFlowAdd33": ("Cash flow: 33 amounts typed + Add, painted", 20),
    "BM_OpenCashFlow33": ("Open cash flow file, 33 amounts", 10),
    "BM_OpenDepreciation": ("Open depreciation file", 10),
    "BM_OpenReplacement33x33": ("Open replacement file, 33 + 33 rows", 10),
    "BM_CopyLoanSchedule32767": ("Copy the loan schedule, 32767 rows, to the clipboard (text, CSV, HTML)", 500),
    "BM_SaveLoan32760": ("Save the loan of 32760 months, calculated (safe save)", 100),
    "BM_SaveBenefitCost32767": ("Save the benefit/cost analysis of 32767 alternatives, evaluated (safe save)", 100),
    "BM_ExportLoanScheduleCsv32767": ("Export the loan schedule, 32767 rows, to CSV (safe save)", 300),
    "BM_ExportLoanGraphSvg32767": ("Export the loan graph of 32767 months to SVG", 1000),
    "BM_ExportLoanPdf32767": ("Export the report of the 32767-month loan to PDF (safe save)", 5000),
    "BM_SaveLargestEvaluation": ("Save the largest evaluation, 22 alternatives of 32767 flows (safe save)", 100),
    "BM_PresentWorthProfile33": ("Present worth profile, 33 periods: 200 rates + the exact rates (model)", 16),
    "BM_PresentWorthProfileChart33": ("Present worth profile chart data, 33 periods, as the charts window redraws it", 16),
    "BM_DepreciationComparison32766": ("Depreciation comparison, life 32766, all methods (model)", 50),
    "BM_DepreciationBookValueChart32766": ("Book value chart, life 32766: the comparison and its series", 50),
    "BM_DepreciationComparisonCsv32766": ("CSV of the depreciation comparison, life 32766", None),
    "BM_OpenManyFiles/100/iterations:1": ("Open 100 small files at once (the command line)", None),
    "BM_OpenManyFiles/1000/iterations:1": ("Open 1,000 small files at once (the command line)", 10000),
}

rows = []
for b in data["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name = b["run_name"]
    what, target = targets.get(name, (name, None))
    wall = ms(b["real_time"], b["time_unit"])
    cpu = ms(b["cpu_time"], b["time_unit"])
    extra = ""
    if "peak_added_MB" in b:
        extra = f"peak added {b['peak_added_MB']:.1f} MB (target 15 MB)"
    verdict = "" if target is None else ("met" if wall <= target else ("met (CPU)" if cpu <= target else "MISSED"))
    rows.append((what, f"{wall:.2f}", f"{cpu:.2f}", "" if target is None else f"<= {target}", verdict, extra))

def fields(path):
    out = []
    with open(path) as f:
        for line in f:
            out.append({k: float(v) for k, v in (p.split("=") for p in line.split())})
    return out

startup = fields(os.path.join(scratch, "startup.txt"))
med = lambda key: statistics.median(r[key] for r in startup)
launch = med("launch_to_idle_ms")
rows.append(("Start-up to idle main window, from launch (no splash wait)", f"{launch:.2f}",
             f"{med('cpu_ms'):.2f}", "<= 150", "met" if launch <= 150 else "MISSED",
             f"main() to idle {med('main_to_idle_ms'):.1f} ms, whole process to exit {med('whole_process_us') / 1000:.1f} ms"))
peak_mb = med("peak_kb") / 1024
rows.append(("Start-up peak memory (VmHWM)", f"{peak_mb:.1f} MB", "", "<= 60 MB", "met" if peak_mb <= 60 else "MISSED", ""))

peak = fields(os.path.join(scratch, "peak.txt"))[0]
peak_mb = peak["peak_kb"] / 1024
rows.append(("Peak memory, every kind of window + 32760-month loan", f"{peak_mb:.1f} MB", "", "<= 90 MB",
             "met" if peak_mb <= 90 else "MISSED", f"main window alone {peak['main_window_peak_kb'] / 1024:.1f} MB"))

print(f"Medians of {data['benchmarks'][0]['repetitions'] if data['benchmarks'] else 0} repetitions"
      f" ({len(startup)} start-up runs); times in ms unless stated.")
print()
print("| Action | Wall | CPU | Target | Result | Notes |")
print("|---|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
PY
