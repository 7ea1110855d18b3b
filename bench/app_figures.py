#!/usr/bin/python3
"""The running program's figures on an X server of its own (Xvfb): start-up against an empty
Qt Widgets window of the same size (bench/startup.py), and the processor share while idle
and while paced quarter turns animate, at scale 1 and 2, with the same repaints without the
picture's pixels as their floor (zekor_cpu_share), and the time from a key press to the first
frame of its turn, with a burst of 20 typed turns (zekor_key_latency). The processor share at
scale 1 once more on a headless Wayland compositor (weston), where there is one.
Prints JSON.

    bench/app_figures.py BUILD_DIR [STARTUP_RUNS]
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import startup  # noqa: E402


def cpu_share(build, display, scale, turns=10, wayland_runtime=None):
    """The share with the pictures, and its floors: the same repaints without their pixels, and
    with each changed rectangle filled one colour. On the X server `display`, or on the
    Wayland compositor whose socket is in `wayland_runtime`."""
    env = dict(os.environ, QT_SCALE_FACTOR=str(scale))
    if wayland_runtime:
        env.pop("DISPLAY", None)
        env.update(QT_QPA_PLATFORM="wayland", XDG_RUNTIME_DIR=wayland_runtime,
                   WAYLAND_DISPLAY=WAYLAND_SOCKET)
    else:
        env.update(QT_QPA_PLATFORM="xcb", DISPLAY=display)

    def run(*mode):
        out = subprocess.run([f"{build}/bench/zekor_cpu_share", str(turns), *mode], env=env,
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True).stdout
        return json.loads(out)

    result = run()
    result["hollow_turn_share_median"] = run("hollow")["turn_share_median"]
    result["plain_turn_share_median"] = run("plain")["turn_share_median"]
    return result


WAYLAND_SOCKET = "zekor-bench"


def start_wayland():
    """A headless weston in a runtime folder of its own: (process, folder), or None where weston
    or Qt's Wayland plugin is missing or the compositor does not come up."""
    plugin = glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so")
    if not shutil.which("weston") or not plugin:
        return None
    runtime = tempfile.mkdtemp(prefix="zekor-wayland-")
    server = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", f"--socket={WAYLAND_SOCKET}",
         "--width=1280", "--height=1024", "--idle-time=0"],
        env=dict(os.environ, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"{runtime}/{WAYLAND_SOCKET}"):
            return server, runtime
        if server.poll() is not None:
            break
        time.sleep(0.05)
    server.kill()
    server.wait()
    shutil.rmtree(runtime, ignore_errors=True)
    return None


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
    result["cpu_share_wayland"] = None
    compositor = start_wayland()
    if compositor:
        server, runtime = compositor
        try:
            result["cpu_share_wayland"] = cpu_share(build, None, 1, wayland_runtime=runtime)
        finally:
            server.terminate()
            server.wait()
            shutil.rmtree(runtime, ignore_errors=True)
    print(json.dumps(result, indent=1))


if __name__ == "__main__":
    main()
