#!/usr/bin/python3
"""The length distribution of the solver's answers over random states, as bar charts.

Usage: build-s2/bench/zekor_solve_bench --benchmark_filter=BM_SolveRandomStates \
         --benchmark_out=solve.json --benchmark_out_format=json
       /usr/bin/python3 bench/solve_chart.py solve.json docs/solve-lengths.png
"""

import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def lengths(run):
    return {int(k[3:]): int(v) for k, v in run.items() if k.startswith("len") and k[3:].isdigit()}


def main(source, target):
    runs = {r["name"].split("/")[1]: r for r in json.load(open(source))["benchmarks"]
            if r["name"].startswith("BM_SolveRandomStates/")}
    panels = [(p, t, u) for p, t, u in [("Cube2", "2x2x2: optimal", "face turns"),
                                         ("Cube3", "3x3x3: two-phase, at most 20", "face turns"),
                                         ("Cube4", "4x4x4: reduction", "block turns")]
              if p in runs]
    fig, axes = plt.subplots(1, len(panels), figsize=(4.5 * len(panels), 3.4))
    for ax, (puzzle, title, unit) in zip(axes, panels):
        counts = lengths(runs[puzzle])
        xs = list(range(min(counts), max(counts) + 1))
        ys = [counts.get(x, 0) for x in xs]
        ax.bar(xs, ys, color="#3a6ea5")
        for x, y in zip(xs, ys):
            ax.annotate(str(y), (x, y), ha="center", va="bottom", fontsize=8)
        ax.set_title(title)
        ax.set_xlabel(unit)
        ax.set_xticks(xs)
    axes[0].set_ylabel("states")
    fig.tight_layout()
    fig.savefig(target, dpi=100)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
