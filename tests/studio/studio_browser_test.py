#!/usr/bin/python3
"""The studio's page in a real browser: Debian's chromium, headless, driven
by chromium-driver through selenium, over a copy of the demo disc.

usage: studio_browser_test.py TOOL DEMO_DISC SCREENSHOT_DIR CHROMIUM CHROMEDRIVER

Each step waits for the state it checks (generous limits, no sleeps that
decide anything) and leaves a screenshot of the page in SCREENSHOT_DIR.
"""
import base64
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

LIMIT = 60  # seconds any one state may take to show


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def png_rgba(data):
    """Pixels of an 8-bit RGB or RGBA PNG as (width, height, rows of RGBA bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG")
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                fail("unexpected PNG form")
        elif tag == b"IDAT":
            idat += body
        at += 12 + length
    channels = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        filt, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if filt == 1:
                cur[i] = (cur[i] + a) & 255
            elif filt == 2:
                cur[i] = (cur[i] + b) & 255
            elif filt == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = cur
        if channels == 3:
            rgba = bytearray()
            for x in range(width):
                rgba += cur[x * 3:x * 3 + 3] + b"\xff"
            cur = rgba
        rows.append(bytes(cur))
    return width, height, rows


def png_bytes(width, height, pixel):
    """An RGBA PNG whose pixel (x, y) is pixel(x, y)."""
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def ini_value(path, section, key):
    current = None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and "]" in line:
                current = line[1:line.index("]")].strip().lower()
            elif current == section.lower() and "=" in line and not line.startswith(";"):
                k, v = line.split("=", 1)
                if k.strip().lower() == key.lower():
                    return v.strip()
    return None


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    tool, demo, shots, chromium, chromedriver = sys.argv[1:6]
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="autorun-studio-browser-")
    disc, art = os.path.join(work, "disc"), os.path.join(work, "art")
    shutil.copytree(demo, disc, symlinks=True)
    ini = os.path.join(disc, "autorun", "menu.ini")
    strip = os.path.join(disc, "autorun", "bmps", "MAIN_ALD.bmp")
    original_ini, original_strip = read(ini), read(strip)

    server = subprocess.Popen([tool, "studio", disc, "--art", art, "--no-browser"], stdout=subprocess.PIPE,
                              text=True)
    driver = None
    try:
        line = server.stdout.readline()
        match = re.match(r"Studio: (http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{32}))$", line.strip())
        if not match:
            fail("the studio's first line is not its address: " + repr(line))
        url = match.group(1)

        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for arg in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync", "--window-size=1200,1000",
                    "--user-data-dir=" + os.path.join(work, "profile")):
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingOptions", {"browser": "ALL"})
        driver = webdriver.Chrome(service=Service(chromedriver), options=options)
        wait = WebDriverWait(driver, LIMIT, poll_frequency=0.05)

        def shot(name):
            driver.save_screenshot(os.path.join(shots, name))

        def console_errors():
            return [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]

        def shown_version():
            return driver.execute_script("return document.getElementById('shot').dataset.version || ''")

        def version():
            return driver.execute_script("return state.version")

        def place(name):
            # Read at once: the page replaces the slots' elements as it redraws.
            return driver.execute_script(
                "const e = document.querySelector('#stage [data-slot=\"' + arguments[0] + '\"]');"
                "return e ? [e.style.left, e.style.top] : null;", name)

        def displayed_pixels():
            data = driver.execute_script("""
                const img = document.getElementById('shot');
                const c = document.createElement('canvas');
                c.width = img.naturalWidth; c.height = img.naturalHeight;
                c.getContext('2d').drawImage(img, 0, 0);
                return c.toDataURL('image/png');""")
            return png_rgba(base64.b64decode(data.split(",", 1)[1]))

        # 1. The page loads, shows the menu, and says nothing on the console.
        driver.get(url)
        wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, "[data-slot=KAVRO_BE]") and shown_version())
        wait.until(lambda d: "errors" in d.find_element(By.ID, "findings-count").text)
        errors = console_errors()
        if errors:
            fail("console errors on load: %s" % errors)
        shot("01-loaded.png")
        before_pixels = displayed_pixels()

        # 2. Dragging KAVRO_BE by (+40, -10) moves its At by that much, and
        # the canvas shows the menu's own rendering of it there.
        x0, y0 = map(int, ini_value(ini, "KAVRO_BE", "At").split(","))
        element = driver.find_element(By.CSS_SELECTOR, "[data-slot=KAVRO_BE]")
        ActionChains(driver).click_and_hold(element).move_by_offset(20, -5).move_by_offset(20, -5).release().perform()
        wait.until(lambda d: ini_value(ini, "KAVRO_BE", "At") == "%d,%d" % (x0 + 40, y0 - 10))
        wait.until(lambda d: shown_version() == version() and d.execute_script(
            "return document.body.dataset.lastRenderMs !== undefined"))
        render_ms = driver.execute_script("return document.body.dataset.lastRenderMs")
        if place("KAVRO_BE") != ["%dpx" % (x0 + 40), "%dpx" % (y0 - 10)]:
            fail("the slot is not at its new place on the page: %s" % place("KAVRO_BE"))
        states = os.path.join(work, "states")
        subprocess.run([tool, "preview", disc, os.path.join(work, "sheet.png"), "--states", states], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        expected = png_rgba(read(os.path.join(states, "01-main-menu.png")))
        after_pixels = displayed_pixels()
        if after_pixels != expected:
            fail("the canvas does not show the menu's rendering of the moved button")
        if after_pixels == before_pixels:
            fail("the canvas did not change")
        shot("02-dragged.png")
        print("drag to new rendering: %s ms" % render_ms)

        # 3. Hiding a slot removes it.
        driver.find_element(By.CSS_SELECTOR, "[data-slot=KAVRO_CI]").click()
        wait.until(lambda d: d.find_elements(By.ID, "field-KAVRO_CI-Show"))
        driver.find_element(By.ID, "field-KAVRO_CI-Show").click()
        wait.until(lambda d: ini_value(ini, "KAVRO_CI", "Show") == "0")
        wait.until(lambda d: not d.find_elements(By.CSS_SELECTOR, "#stage [data-slot=KAVRO_CI]"))
        shot("03-hidden.png")

        # 4. A PNG dropped onto a slot goes through import.
        width, height = 131 * 3, 46
        art_png = png_bytes(width, height, lambda x, y: (
            (30, 160, 60, 255) if x < 131 else (200, 200, 40, 255) if x < 262 else (40, 40, 200, 255))
            if 4 <= y < 42 else (0, 0, 0, 0))
        driver.execute_script("""
            const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));
            const file = new File([bytes], 'alder.png', {type: 'image/png'});
            const dt = new DataTransfer();
            dt.items.add(file);
            const el = document.querySelector(arguments[0]);
            el.dispatchEvent(new DragEvent('dragover', {dataTransfer: dt, bubbles: true, cancelable: true}));
            el.dispatchEvent(new DragEvent('drop', {dataTransfer: dt, bubbles: true, cancelable: true}));
            """, "[data-slot=KAVRO_AL]", base64.b64encode(art_png).decode())
        wait.until(lambda d: d.execute_script("return document.body.dataset.imported") == "KAVRO_AL")
        if read(strip) == original_strip:
            fail("the dropped PNG did not change the slot's strip")
        if not os.path.exists(os.path.join(art, "MAIN_ALD.png")):
            fail("the dropped PNG is not in the art folder")
        wait.until(lambda d: shown_version() == version())
        shot("04-imported.png")

        # 5. Undo, three times, restores menu.ini and the pictures byte for byte.
        for n in range(3):
            can = driver.execute_script("return state.layout.can_undo")
            if not can:
                fail("nothing to undo after %d steps" % n)
            before = version()
            driver.find_element(By.ID, "undo").click()
            wait.until(lambda d, before=before: version() != before)
        wait.until(lambda d: read(ini) == original_ini)
        if read(strip) != original_strip:
            fail("undo did not restore the strip")
        wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, "#stage [data-slot=KAVRO_CI]"))
        shot("05-undone.png")

        # 6. A change made on disk meanwhile shows on the page.
        with open(ini, "rb") as f:
            text = f.read()
        x, y = map(int, ini_value(ini, "KAVRO_DO", "At").split(","))
        edited = text.replace(b"At=%d,%d" % (x, y), b"At=%d,%d" % (x - 30, y))
        if edited == text:
            fail("the fixture's KAVRO_DO has no At line to edit")
        with open(ini + ".new", "wb") as f:
            f.write(edited)
        os.rename(ini + ".new", ini)
        wait.until(lambda d: place("KAVRO_DO") == ["%dpx" % (x - 30), "%dpx" % y])
        wait.until(lambda d: shown_version() == version())

        # 7. Master shows its progress and ends with the ISO.
        driver.find_element(By.ID, "master").click()
        wait.until(lambda d: "ISO written" in d.find_element(By.ID, "master-result").text)
        iso = os.path.join(art, "KAVRO_SELVANTIS.iso")
        if not os.path.getsize(iso) > 0:
            fail("no ISO")
        if iso not in driver.find_element(By.ID, "master-result").text:
            fail("the page does not give the ISO's path")
        steps = [int(v) for v in driver.execute_script(
            "return document.getElementById('master-progress').dataset.steps").split(",")]
        if steps[-1] != 100 or not any(v < 100 for v in steps) or steps != sorted(steps):
            fail("the progress bar did not go from its start to its end: %s" % steps)
        print("master progress shown: %s" % steps)
        shot("06-mastered.png")
        errors = console_errors()
        if errors:
            fail("console errors: %s" % errors)

        # The studio's memory, for the record.
        with open("/proc/%d/status" % server.pid) as f:
            rss = [l.split()[1] for l in f if l.startswith("VmHWM:")][0]
        print("studio peak memory: %s kB; screenshots in %s" % (rss, shots))

        # Ctrl+C ends it.
        server.send_signal(signal.SIGINT)
        if server.wait(timeout=LIMIT) != 0:
            fail("the studio did not end cleanly on Ctrl+C: status %s" % server.returncode)
    finally:
        if driver:
            driver.quit()
        if server.poll() is None:
            server.terminate()
            server.wait(timeout=30)
        shutil.rmtree(work, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
