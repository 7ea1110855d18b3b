#!/usr/bin/python3
"""Turns the figures that bench/figures.sh gathered into the tables of docs/performance.md and
the chart of the cost per picture against its floor.

    bench/report.py FIGURES_DIR CHART.png
"""
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

PUZZLES = {2: "2×2×2", 3: "3×3×3", 4: "4×4×4", 5: "cylinder"}


def medians(path):
    """{name: (cpu_time, real_time, unit)} of the benchmarks' medians."""
    with open(path) as f:
        data = json.load(f)
    return {b["run_name"]: (b["cpu_time"], b["real_time"], b["time_unit"])
            for b in data["benchmarks"] if b.get("aggregate_name") == "median"}


def instructions(path):
    counts = {}
    with open(path) as f:
        for line in f:
            work, puzzle, dpr, count = line.split()
            counts[(work, int(puzzle), int(dpr))] = int(count)
    return counts


def main():
    figures, chart = sys.argv[1], sys.argv[2]
    bench = medians(f"{figures}/bench.json")
    counts = instructions(f"{figures}/instructions.txt")
    with open(f"{figures}/app.json") as f:
        app = json.load(f)

    print("| puzzle | dpr | picture ms | fill-only floor ms | ratio | picture Minstr |"
          " floor Minstr | ratio |")
    print("|---|---|---|---|---|---|---|---|")
    rows = {}
    for dpr in (1, 2):
        for p, name in PUZZLES.items():
            pic = bench[f"BM_Picture/puzzle:{p}/dpr:{dpr}"][0] / 1000
            floor = bench[f"BM_FillOnly/puzzle:{p}/dpr:{dpr}"][0] / 1000
            ip, fl = counts[("picture", p, dpr)] / 1e6, counts[("fill", p, dpr)] / 1e6
            rows[(p, dpr)] = (pic, floor)
            print(f"| {name} | {dpr} | {pic:.3f} | {floor:.3f} | {pic / floor:.2f} |"
                  f" {ip:.2f} | {fl:.2f} | {ip / fl:.2f} |")
    print()
    print("| puzzle | unpaced quarter turn ms | Minstr |")
    print("|---|---|---|")
    for p, name in PUZZLES.items():
        turn = bench[f"BM_QuarterTurn/puzzle:{p}"][0]
        print(f"| {name} | {turn:.1f} | {counts[('turn', p, 1)] / 1e6:.0f} |")
    print()
    s = app["startup"]
    z, e, t = s["zekor"], s["empty_window"], s["window_with_text"]
    print("| start-up (medians of %d) | program | empty window | difference |"
          " window with one line of text | program − it |" % s["runs"])
    print("|---|---|---|---|---|---|")
    for key, what in (("start_ms", "start to first picture, ms"),
                      ("cpu_ms", "processor time until then, ms"), ("vmhwm_mb", "VmHWM, MB")):
        print(f"| {what} | {z[key]:.1f} | {e[key]:.1f} | {z[key] - e[key]:.1f} |"
              f" {t[key]:.1f} | {z[key] - t[key]:.1f} |")
    print()
    print("| window system | scale | idle | paced quarter turn (median of %d) | the same repaints"
          " without the picture's pixels | difference | the same repaints, each rectangle filled"
          " one colour |" % app["cpu_share"][0]["turns"])
    print("|---|---|---|---|---|---|---|")
    shares = [("X11 (Xvfb)", c) for c in app["cpu_share"]]
    if app.get("cpu_share_wayland"):
        shares.append(("Wayland (weston, headless)", app["cpu_share_wayland"]))
    for system, c in shares:
        turn, hollow = c["turn_share_median"], c["hollow_turn_share_median"]
        plain = c["plain_turn_share_median"]
        print(f"| {system} | {c['dpr']:g} | {100 * c['idle_share']:.2f} % | {100 * turn:.1f} % |"
              f" {100 * hollow:.1f} % | {100 * (turn - hollow):.1f} % | {100 * plain:.1f} % |")

    print()
    k = app["keys"]
    print(f"| keys (median of {k['presses']} presses) | ms |")
    print("|---|---|")
    print("| key press to the first frame of its turn, median |"
          f" {k['key_to_first_frame_ms_median']:.1f} |")
    print("| key press to the first frame of its turn, slowest |"
          f" {k['key_to_first_frame_ms_max']:.1f} |")
    print(f"| a burst of 20 typed turns, until the last is at rest | {k['burst_of_20_ms']:.0f} |")
    print()

    fig, axes = plt.subplots(1, 2, figsize=(10, 4), sharey=False)
    for ax, dpr in zip(axes, (1, 2)):
        names = list(PUZZLES.values())
        xs = range(len(names))
        pics = [rows[(p, dpr)][0] for p in PUZZLES]
        floors = [rows[(p, dpr)][1] for p in PUZZLES]
        ax.bar([x - 0.2 for x in xs], pics, 0.4, label="picture")
        ax.bar([x + 0.2 for x in xs], floors, 0.4, label="fill-only floor")
        ax.set_xticks(list(xs), names)
        ax.set_title(f"device pixel ratio {dpr}")
        ax.set_ylabel("ms of processor time per picture (median)")
        ax.legend()
    fig.tight_layout()
    fig.savefig(chart, dpi=100)


if __name__ == "__main__":
    main()
