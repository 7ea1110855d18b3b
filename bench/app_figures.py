#!/usr/bin/python3
"""The running program's figures on an X server of its own (Xvfb): start-up against an empty
Qt Widgets window of the same size (bench/startup.py), and the processor share while idle
and while paced quarter turns animate, at scale 1 and 2, with the same repaints without the
picture's pixels as their floor (zekor_cpu_share), and the time from a key press to the first
frame of its turn, with a burst of 20 typed turns (zekor_key_latency).
Prints JSON.

    bench/app_figures.py BUILD_DIR [STARTUP_RUNS]
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import startup  # noqa: E402


def cpu_share(build, display, scale, turns=10):
    """The share with the pictures, and its floors: the same repaints without their pixels, and
    with each changed rectangle filled one colour."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(scale))

    def run(*mode):
        out = subprocess.run([f"{build}/bench/zekor_cpu_share", str(turns), *mode], env=env,
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True).stdout
        return json.loads(out)

    result = run()
    result["hollow_turn_share_median"] = run("hollow")["turn_share_median"]
    result["plain_turn_share_median"] = run("plain")["turn_share_median"]
    return result


def key_latency(build, display, presses=40):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("QT_SCALE_FACTOR", None)
    out = subprocess.run([f"{build}/bench/zekor_key_latency", str(presses)], env=env, check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    return json.loads(out)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    result = {"startup": startup.measure(build, runs)}
    server, display = startup.start_x_server()
    try:
        result["cpu_share"] = [cpu_share(build, display, scale) for scale in (1, 2)]
        result["keys"] = key_latency(build, display)
    finally:
        server.terminate()
        server.wait()
    print(json.dumps(result, indent=1))


if __name__ == "__main__":
    main()
