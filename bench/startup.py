#!/usr/bin/python3
"""Start-up of the program against an empty Qt Widgets window of the same size, and against
that window showing one line of text (what loading the font system costs any window with text).
The program starts with --fresh, as on its first start, so that no kept puzzle plays a part.

Starts each program many times, alternating, on an X server of its own (Xvfb) and reads the
line that ZEKOR_TRACE_STARTUP=1 makes it print at its first paint: the time from just before
the start to the first picture, the processor time the process used until then, and its
resident peak (VmHWM). Prints the medians as JSON.

    bench/startup.py BUILD_DIR [RUNS]
"""
import json
import os
import signal
import statistics
import subprocess
import sys
import time


def start_x_server():
    for number in range(90, 120):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24",
                                       "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    return server, f":{number}"
                time.sleep(0.05)
            server.kill()
    raise RuntimeError("no X server")


def one_run(command, display):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", ZEKOR_TRACE_STARTUP="1")
    env.pop("QT_SCALE_FACTOR", None)
    begin = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stderr=subprocess.PIPE, text=True)
    try:
        for line in process.stderr:
            if line.startswith("first-paint "):
                fields = line.split()
                return {"start_ms": (int(fields[1]) - begin) / 1e6,
                        "cpu_ms": int(fields[3]) / 1e6,
                        "vmhwm_mb": int(fields[5]) / 1024}
        raise RuntimeError(f"{command[0]} printed no first-paint line")
    finally:
        process.send_signal(signal.SIGKILL)
        process.wait()


def measure(build, runs):
    """Medians over `runs` alternating starts of each program."""
    empty = f"{build}/bench/zekor_empty_window"
    programs = {"zekor": [f"{build}/src/zekor", "--fresh"],
                "empty_window": [empty],
                "window_with_text": [empty, "--text"]}
    server, display = start_x_server()
    try:
        samples = {name: [] for name in programs}
        for _ in range(runs):
            for name, program in programs.items():
                samples[name].append(one_run(program, display))
    finally:
        server.terminate()
        server.wait()
    result = {name: {key: round(statistics.median(s[key] for s in runs_), 2)
                     for key in ("start_ms", "cpu_ms", "vmhwm_mb")}
              for name, runs_ in samples.items()}
    result["runs"] = runs
    return result


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    print(json.dumps(measure(build, runs), indent=1))


if __name__ == "__main__":
    main()
