#!/usr/bin/env python3
"""The browser edition in a real browser: Debian's Chromium, headless, driven through its
driver, with the page served from this computer the way a web host serves it (compressed).

One visit plays classic stage 1 on a phone-sized page: the page address hands the game a
script (tests/web/scripts/stage1.script) that accepts the consent panel and opens the
stage; the one drag of the stage is made with real touch events on the canvas, the way a
finger makes it. The game's own screenshots of the stage's start and of its result screen
are compared with the desktop build's screenshots of the same moments (the same script with
the drag scripted). A real mouse click on Next opens stage 2. Sound must be suspended
before the first touch and playing after it. The page is then reloaded: the lobby shows
classic stage 2 and the preference store read back from the browser holds the win.

Usage: browser_test.py --page DIR --desktop-game BIN --out DIR
Exit status 0 when every check held; each failed check prints one line.
"""
import argparse
import base64
import io
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from PIL import Image, ImageChops, ImageFilter
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts" / "web"))
from serve import PageServer  # noqa: E402

SCRIPTS = ROOT / "tests" / "web" / "scripts"
SEED = 1
# The drag the player makes: the straight from the tray onto the middle cell (canvas pixels).
DRAG_FROM, DRAG_TO, DRAG_STEPS = (360, 895), (360, 626), 18
NEXT_BUTTON = (510, 1010)
# A phone-sized page. The desktop's offscreen window is 388 x 691 (the canvas scaled to its
# display); a page 388 px wide fits the canvas at 388 x 690, the same scale, so both draw
# their pictures at one size and the screenshots differ only by rounding.
PHONE = {"width": 388, "height": 844, "deviceScaleFactor": 1, "mobile": True}
CANVAS_ON_PAGE = (388, 690)
# How long a state may take to come on a slow machine (a first visit compiles the game).
PATIENCE = 180

# Screenshots of the same moment match when at most this share of pixels differs by more
# than NOTICEABLE in a channel: the page draws with the same code, fonts and rasteriser, and
# the real drag has as many frames as the scripted one; what is left is rounding (the
# windows differ by a pixel in height, the touch lands between canvas pixels).
NOTICEABLE = 40
MOST_DIFFERENT = 0.002
MEAN_DIFFERENCE = 1.5
# WebGL and the software renderer blend and filter a little differently at edges.
RENDERERS_DIFFERENT = 0.01
# The canvas on the page against the game's own shot scaled to the canvas: the game draws
# each picture at the canvas's size and the scaled shot resamples it, so both are softened
# by a blur of this radius before the comparison, which leaves the edges' aliasing out.
SHOWN_BLUR = 1.5
SHOWN_DIFFERENT = 0.005


class Checks:
    def __init__(self):
        self.failed = []

    def expect(self, ok, what):
        print(("ok      " if ok else "FAILED  ") + what, flush=True)
        if not ok:
            self.failed.append(what)
        return ok


def wait_for(what, probe, timeout=PATIENCE):
    """Polls `probe` until it gives something true; that value, or an error naming `what`."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError("no %s within %d s" % (what, timeout))
        time.sleep(0.05)


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--lang=en-US", "--user-data-dir=%s" % profile,
                 # WebGL on the CPU, for the visit that asks for WebGL (renderer=webgl).
                 "--enable-unsafe-swiftshader"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses its sandbox as root
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    return driver


def state(driver):
    return driver.execute_script("return window.Module && Module.tovelin && Module.tovelin.state()")


def script_reaches(driver, states, what):
    """The game's state once its script is in one of `states`."""
    def probe():
        s = state(driver)
        return s if s and s["script"]["state"] in states else None
    return wait_for(what, probe)


def frames_run(driver):
    s = state(driver)
    return s.get("framesRun", 0) if s else 0


def read_page_file(driver, name):
    text = driver.execute_script("return Module.tovelin.readFile(arguments[0])", name)
    return base64.b64decode(text) if text else None


def canvas_point(driver, point):
    """Page coordinates (CSS pixels) of a canvas pixel."""
    box = driver.execute_script(
        "var r = Module.canvas.getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height];")
    return (box[0] + point[0] * box[2] / 720.0, box[1] + point[1] * box[3] / 1280.0)


def in_own_frame(driver, command, params):
    """Sends one input event and waits for the game's frame that took it in: each event of a
    gesture lands in a frame of its own, as the scripted gesture's do."""
    before = frames_run(driver)
    driver.execute_cdp_cmd(command, params)
    wait_for("game frame", lambda: frames_run(driver) > before, timeout=30)


def touch_drag(driver, start, end, steps):
    def touch(kind, point):
        points = [] if kind == "touchEnd" else [{"x": point[0], "y": point[1], "id": 1}]
        in_own_frame(driver, "Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    a, b = canvas_point(driver, start), canvas_point(driver, end)
    touch("touchStart", a)
    for i in range(1, steps + 1):
        t = i / steps
        touch("touchMove", (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    touch("touchEnd", b)


def mouse_click(driver, point):
    x, y = canvas_point(driver, point)
    for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
        in_own_frame(driver, "Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left", "buttons": buttons,
            "clickCount": 1})


def desktop_shots(game, out):
    """The desktop build's screenshots of the same script, its drag scripted."""
    drag = "drag %d %d %d %d 0.3" % (DRAG_FROM + DRAG_TO)
    lines = [drag if line.startswith("wait-player") else line
             for line in (SCRIPTS / "stage1.script").read_text().splitlines()]
    work = out / "desktop"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    (work / "stage1.script").write_text("\n".join(lines) + "\n")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LANGUAGE="en",
               LANG="C.UTF-8", TOVELIN_HOME=str(work / "home"), TOVELIN_SEED=str(SEED))
    with open(work / "game.log", "wb") as log:
        code = subprocess.call([str(game), "--software", "--script", "stage1.script"],
                               cwd=work, env=env, stdout=log, stderr=subprocess.STDOUT)
    if code != 0:
        raise RuntimeError("the desktop game failed the script:\n" +
                           (work / "game.log").read_text())
    return work


def difference(a, b):
    """The share of pixels that differ noticeably, and the mean difference."""
    if a.size != b.size:
        return 1.0, 255.0
    diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    r, g, bl = diff.split()
    worst = ImageChops.lighter(ImageChops.lighter(r, g), bl)
    histogram = worst.histogram()
    pixels = a.size[0] * a.size[1]
    noticeable = sum(histogram[NOTICEABLE + 1:]) / pixels
    mean = sum(v * n for v, n in enumerate(histogram)) / pixels
    return noticeable, mean


def shown_canvas(driver):
    """The canvas as the page shows it, from the browser's own screenshot."""
    page = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
    ratio = driver.execute_script("return window.devicePixelRatio")
    box = driver.execute_script(
        "var r = Module.canvas.getBoundingClientRect();"
        "return [r.left, r.top, r.right, r.bottom];")
    return page.crop(tuple(round(v * ratio) for v in box))


def check_shown(driver, checks, shot, name):
    """What the canvas shows is the game's picture (the shot, at the canvas's size)."""
    shown = shown_canvas(driver)
    expected = shot.convert("RGB").resize(shown.size, Image.LANCZOS)
    soften = ImageFilter.GaussianBlur(SHOWN_BLUR)
    noticeable, mean = difference(shown.filter(soften), expected.filter(soften))
    checks.expect(noticeable <= SHOWN_DIFFERENT,
                  "the page shows %s: %.3f%% of pixels differ noticeably, mean %.2f"
                  % (name, 100 * noticeable, mean))
    return shown


def compare(checks, web, ref, name, most_different=MOST_DIFFERENT):
    noticeable, mean = difference(web, ref)
    checks.expect(noticeable <= most_different and mean <= MEAN_DIFFERENCE,
                  "%s match: %.3f%% of pixels differ noticeably, mean %.2f"
                  % (name, 100 * noticeable, mean))


def save_console(driver, out, name):
    with open(out / name, "a") as f:
        for entry in driver.get_log("browser"):
            f.write("%s %s\n" % (entry["level"], entry["message"]))


def play(driver, server, out, desktop, checks):
    driver.get(server.url + "?script=stage1&seed=%d" % SEED)
    s = script_reaches(driver, ("waiting-for-player", "failed"), "script waiting for the player")
    if not checks.expect(s["script"]["state"] == "waiting-for-player",
                         "the script reaches the stage's drag: %s" % s["script"].get("error", "")):
        return
    checks.expect(s["addressProblems"] == [], "the page address is read without problems")
    checks.expect(s["storageReadable"], "the browser's storage was read before the game started")
    drawn = s["drawnSize"]
    checks.expect(tuple(drawn) == CANVAS_ON_PAGE,
                  "the game draws every device pixel of the fitted canvas (%dx%d)" % tuple(drawn))
    # Holding still for the drag, the page shows the frame of the start shot.
    start = read_page_file(driver, "shots/stage1_start.png")
    if start:
        shown = check_shown(driver, checks, Image.open(io.BytesIO(start)), "the stage's start")
        shown.save(out / "page_stage1_start.png")
    audio_before = driver.execute_script("return Module.tovelin.audioState()")
    checks.expect(audio_before in ("suspended", "none"),
                  "no sound before the player's first touch (%s)" % audio_before)

    touch_drag(driver, DRAG_FROM, DRAG_TO, DRAG_STEPS)
    s = script_reaches(driver, ("finished", "failed"), "script finished")
    checks.expect(s["script"]["state"] == "finished",
                  "the stage is won after the real drag: %s" % s["script"].get("error", ""))
    # Playing: the context runs and its clock moves on.
    audio = wait_for("sound playing", lambda: driver.execute_script(
        "return Module.tovelin.audioState() === 'running' &&"
        "       Module.SDL2.audioContext.currentTime > 0"), timeout=30)
    checks.expect(bool(audio), "sound plays once the player touched the page")

    for name in ("stage1_start.png", "stage1_won.png"):
        data = read_page_file(driver, "shots/" + name)
        if not checks.expect(data is not None, "the page wrote " + name):
            continue
        (out / ("web_" + name)).write_bytes(data)
        compare(checks, Image.open(io.BytesIO(data)), Image.open(desktop / name),
                name + " and the desktop's")
    driver.save_screenshot(str(out / "page_won.png"))

    # A real mouse click on Next: stage 2 opens.
    mouse_click(driver, NEXT_BUTTON)
    wait_for("stage 2 after the click on Next", lambda: (lambda texts: "2" in texts and
             "Stage Clear!" not in texts)(state(driver)["texts"]), timeout=60)
    checks.expect(True, "a mouse click on Next opens stage 2")
    # Hidden behind another tab, the page copies its files to IndexedDB once more.
    copies = driver.execute_script(
        "window.visibilitySeen = [];"
        "document.addEventListener('visibilitychange', function () {"
        "  visibilitySeen.push(document.visibilityState); });"
        "return Module.tovelin.storage.copies")
    game_tab = driver.current_window_handle
    driver.switch_to.new_window("tab")
    driver.close()
    driver.switch_to.window(game_tab)
    seen = driver.execute_script("return visibilitySeen")
    if "hidden" in seen:
        stored = wait_for("copy when hidden", lambda: driver.execute_script(
            "var s = Module.tovelin.storage; return s.copies > arguments[0] && !s.busy",
            copies), timeout=60)
        checks.expect(bool(stored), "the page copies its files to IndexedDB when hidden")
    else:
        print("note    the page was never hidden behind another tab; hiding not checked")
    # The win was saved; its copy to IndexedDB must be done before the page goes.
    wait_for("saved game stored", lambda: driver.execute_script(
        "var s = Module.tovelin.storage; return s.copies > 0 && !s.busy && !s.waiting.length"),
        timeout=60)


def lobby_texts_follow(texts, first, second):
    return any(a == first and b == second for a, b in zip(texts, texts[1:]))


def reload(driver, out, checks):
    driver.get(driver.current_url.split("?")[0])
    def lobby():
        s = state(driver)
        ready = s and s.get("playable") and s["scene"] == "0_Lobby" and "Classic" in s["texts"]
        return s if ready else None
    s = wait_for("lobby after the reload", lobby)
    checks.expect(lobby_texts_follow(s["texts"], "Classic", "2"),
                  "after the reload the lobby offers classic stage 2")
    checks.expect(not any("Terms" in t for t in s["texts"]), "the consent is remembered")
    prefs = read_page_file(driver, "data/prefs.db")
    if not checks.expect(prefs is not None, "the preference store is in the browser's data folder"):
        return
    (out / "prefs.db").write_bytes(prefs)
    with sqlite3.connect(out / "prefs.db") as db:
        row = db.execute("SELECT value FROM prefs WHERE key = 'Save'").fetchone()
    record = json.loads(row[0]) if row else {}
    checks.expect(record.get("Pipe_Stage_") == 1, "the saved record holds classic stage 1 won"
                  " (Pipe_Stage_ %s)" % record.get("Pipe_Stage_"))
    driver.save_screenshot(str(out / "page_reloaded.png"))


def renderers(driver, server, out, checks):
    """A returning player's lobby drawn in software and with WebGL: the same picture, and the
    page shows it."""
    shots = {}
    for renderer in ("software", "webgl"):
        driver.get(server.url + "?script=returning&seed=%d&renderer=%s" % (SEED, renderer))
        s = script_reaches(driver, ("waiting-for-player", "failed"), "lobby (%s)" % renderer)
        error = s["script"].get("error", "")
        if not checks.expect(s["script"]["state"] == "waiting-for-player",
                             "the lobby comes back (%s): %s" % (renderer, error)):
            continue
        checks.expect(s["software"] == (renderer == "software"), "the game draws with " + renderer)
        data = read_page_file(driver, "shots/returning.png")
        if not checks.expect(data is not None, "the page wrote returning.png (%s)" % renderer):
            continue
        (out / ("returning_%s.png" % renderer)).write_bytes(data)
        shots[renderer] = Image.open(io.BytesIO(data))
        check_shown(driver, checks, shots[renderer], "the lobby drawn with " + renderer).save(
            out / ("page_returning_%s.png" % renderer))
    if len(shots) == 2:
        compare(checks, shots["webgl"], shots["software"],
                "the lobby drawn with WebGL and in software", RENDERERS_DIFFERENT)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--desktop-game", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    out = args.out.resolve()
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    checks = Checks()
    desktop = desktop_shots(args.desktop_game.resolve(), out)
    profile = tempfile.mkdtemp(prefix="tovelin-browser-")
    try:
        with PageServer(args.page) as server:
            driver = start_browser(profile)
            try:
                play(driver, server, out, desktop, checks)
                reload(driver, out, checks)
                renderers(driver, server, out, checks)
            except TimeoutError as error:
                checks.expect(False, "%s; the page's state: %s"
                              % (error, json.dumps(state(driver))[:2000]))
            finally:
                save_console(driver, out, "console.log")
                driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    verdict = "%d checks FAILED" % len(checks.failed) if checks.failed else "every check held"
    print("browser test: %s (pictures and console in %s)" % (verdict, out))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
