#!/usr/bin/env python3
"""Measures the browser edition as a first-time visitor meets it, in Debian's headless
Chromium with the page served compressed from this computer (scripts/web/serve.py):

- the bytes a first load transfers (every file of the page, compressed as sent), and
- the time from the start of the page's loading to the first interactive lobby frame (the
  "tovelin-lobby-interactive" mark the game sets), over several first visits, each in a
  fresh browser profile (nothing cached, nothing compiled);

then takes screenshots of the lobby and of classic stage 1 in a phone-sized window (390 x 844
at device pixel ratio 3) and a desktop-sized one (1440 x 900 at 1). A report goes to
OUT/report.txt and OUT/report.json, the screenshots beside it.

Usage: measure_page.py --page DIR --out DIR [--visits N]
       measure_page.py --page DIR --shot OUT.png [--query Q] [--size WxH] [--ratio R]
The second form only takes one screenshot of the page (a fresh profile), once the game's
script is done or waits for the player, or, without a script, once the lobby is playable.
"""
import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(Path(__file__).resolve().parent))
from serve import PageServer  # noqa: E402

WINDOWS = {
    "phone": {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True},
    "desktop": {"width": 1440, "height": 900, "deviceScaleFactor": 1, "mobile": False},
}
PATIENCE = 180


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--lang=en-US", "--user-data-dir=%s" % profile):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_for(what, probe):
    end = time.monotonic() + PATIENCE
    while not (value := probe()):
        if time.monotonic() > end:
            raise TimeoutError("no " + what)
        time.sleep(0.05)
    return value


def first_visit(server):
    """One first load in a fresh profile: bytes transferred and the lobby's time."""
    profile = tempfile.mkdtemp(prefix="tovelin-measure-")
    try:
        driver = browser(profile)
        try:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", WINDOWS["phone"])
            driver.get(server.url)
            lobby = wait_for("lobby mark", lambda: driver.execute_script(
                "var m = performance.getEntriesByName('tovelin-lobby-interactive');"
                "return m.length ? m[0].startTime : null;"))
            files = driver.execute_script(
                "var nav = performance.getEntriesByType('navigation')[0];"
                "return [nav].concat(performance.getEntriesByType('resource')).map(function (e) {"
                "  return {name: e.name.replace(location.origin, ''), transfer: e.transferSize,"
                "          body: e.encodedBodySize, decoded: e.decodedBodySize}; });")
            return {"lobbyMs": lobby, "files": files}
        finally:
            driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def screenshots(server, out):
    shots = []
    profile = tempfile.mkdtemp(prefix="tovelin-shots-")
    try:
        driver = browser(profile)
        try:
            for window, metrics in WINDOWS.items():
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
                # Each picture on a fresh record: the lobby of a first visit, the stage
                # holding still for the player's drag.
                for picture, script, settled in (("lobby", "lobby", "finished"),
                                                 ("stage1", "stage1", "waiting-for-player")):
                    driver.get(server.url + "?script=%s&seed=1" % script)
                    wait_for(picture, lambda: (driver.execute_script(
                        "return Module.tovelin && Module.tovelin.state()") or {}).get(
                            "script", {}).get("state") == settled)
                    path = out / ("%s_%s.png" % (window, picture))
                    driver.save_screenshot(str(path))
                    shots.append(path.name)
                    # The page gone first, so it cannot store its record again after.
                    driver.get("about:blank")
                    driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
                        "origin": server.url.rstrip("/"), "storageTypes": "indexeddb"})
        finally:
            driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    return shots


def settled(state):
    """The game shows what a screenshot is for: its script is over or waits for the
    player, or without a script the lobby can be played."""
    if not state:
        return False
    script = state.get("script", {}).get("state")
    if script == "none":
        return state.get("playable", False)
    return script in ("finished", "failed", "waiting-for-player")


def one_shot(server, path, query, size, ratio):
    width, height = (int(v) for v in size.split("x"))
    profile = tempfile.mkdtemp(prefix="tovelin-shot-")
    try:
        driver = browser(profile)
        try:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": ratio,
                "mobile": width < height})
            driver.get(server.url + query)
            wait_for("settled page", lambda: settled(driver.execute_script(
                "return Module.tovelin && Module.tovelin.state()")))
            driver.save_screenshot(str(path))
        finally:
            driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    print("web: screenshot %s" % path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--out", type=Path)
    parser.add_argument("--visits", type=int, default=5)
    parser.add_argument("--shot", type=Path)
    parser.add_argument("--query", default="")
    parser.add_argument("--size", default="390x844")
    parser.add_argument("--ratio", type=float, default=1)
    args = parser.parse_args()
    if args.shot:
        with PageServer(args.page) as server:
            one_shot(server, args.shot.resolve(), args.query, args.size, args.ratio)
        return
    if not args.out:
        parser.error("--out or --shot is needed")
    out = args.out.resolve()
    out.mkdir(parents=True, exist_ok=True)
    with PageServer(args.page) as server:
        visits = [first_visit(server) for _ in range(args.visits)]
        shots = screenshots(server, out)
    files = visits[0]["files"]
    transfer = sum(f["transfer"] for f in files)
    decoded = sum(f["decoded"] for f in files)
    times = [v["lobbyMs"] for v in visits]
    lines = ["first load: %.2f MB transferred (%.2f MB unpacked) in %d files"
             % (transfer / 1e6, decoded / 1e6, len(files))]
    lines += ["  %-16s %9.3f MB sent  %9.3f MB unpacked" % (f["name"], f["transfer"] / 1e6,
                                                           f["decoded"] / 1e6) for f in files]
    lines.append("first interactive lobby frame: median %.0f ms (%s ms over %d first visits)"
                 % (statistics.median(times), ", ".join("%.0f" % t for t in times), len(times)))
    lines.append("screenshots: " + ", ".join(shots))
    (out / "report.txt").write_text("\n".join(lines) + "\n")
    (out / "report.json").write_text(json.dumps({"visits": visits, "screenshots": shots}, indent=1))
    print("\n".join(lines))
    print("web: report and screenshots in %s" % out)


if __name__ == "__main__":
    main()
