#!/usr/bin/python3
"""The studio's speed and memory over a copy of a disc: the time from a
move (POST /api/field At=...) to its new rendering (GET /api/render.png),
as the page sees it after a drag, and the server's memory after it.

usage: studio_bench.py TOOL DISC [ROUNDS]
A tool for people: it asserts nothing and no test runs it.
"""
import json
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request


def main():
    tool, source = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    work = tempfile.mkdtemp(prefix="autorun-studio-bench-")
    disc = work + "/disc"
    shutil.copytree(source, disc, symlinks=True)
    server = subprocess.Popen([tool, "studio", disc, "--art", work + "/art", "--no-browser"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        match = re.match(r"Studio: http://127\.0\.0\.1:(\d+)/\?token=(\w+)", server.stdout.readline())
        port, token = match.group(1), match.group(2)
        base = "http://127.0.0.1:" + port
        headers = {"X-Studio-Token": token, "Origin": base, "Content-Type": "application/json"}

        def call(path, body=None):
            data = json.dumps(body).encode() if body is not None else None
            with urllib.request.urlopen(urllib.request.Request(base + path, data=data, headers=headers)) as r:
                return r.read()

        layout = json.loads(call("/api/layout"))
        slot = next(s for s in layout["slots"] if s["name"] == "KAVRO_BE")
        save, render = [], []
        for n in range(rounds):
            at = "%d,%d" % (slot["x"] + (n % 2) * 40, slot["y"] - (n % 2) * 10)
            t0 = time.perf_counter()
            version = json.loads(call("/api/field", {"section": "KAVRO_BE", "key": "At", "value": at}))["version"]
            t1 = time.perf_counter()
            call("/api/render.png?screen=main&v=" + version)
            t2 = time.perf_counter()
            save.append((t1 - t0) * 1000)
            render.append((t2 - t1) * 1000)
        total = [a + b for a, b in zip(save, render)]
        with open("/proc/%d/status" % server.pid) as f:
            status = dict(l.split(":", 1) for l in f if ":" in l)
        print("move to new rendering over %d rounds: median %.1f ms (save %.1f ms, render %.1f ms), slowest %.1f ms"
              % (rounds, statistics.median(total), statistics.median(save), statistics.median(render), max(total)))
        print("studio memory: %s resident now, %s at most" % (status["VmRSS"].strip(), status["VmHWM"].strip()))
    finally:
        server.terminate()
        server.wait(timeout=30)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
