#!/usr/bin/env python3
"""Opens a served page in headless chromium, driven over the DevTools
protocol on a pipe (--remote-debugging-pipe: file descriptors 3 and 4,
messages ended by a NUL byte), saves a new data file as the data entry
does (a whole file renamed over the old one) and watches the open page
follow it without a navigation.

    live_page.py CHROMIUM URL DATAFILE NEWFILE WIDTH HEIGHT SCROLL ROWS

Once the page is there, the window gets a mark (a property of its own,
which a navigation would lose) and is scrolled SCROLL pixels down; then
NEWFILE is renamed to DATAFILE and the page is read every 20 ms until it
has ROWS team rows (<tbody> rows) or 10 s have passed. Prints one line:
"rows R ms M mark K scroll S", M the milliseconds from the rename to the
page having the rows (-1: never), K 1 when the window is the one marked,
S its scroll position then."""

import fcntl
import json
import os
import subprocess
import sys
import tempfile
import time


class Browser:
    def __init__(self, chromium, width, height):
        self.profile = tempfile.mkdtemp(prefix="zk-live-")
        # The child's ends above 3 and 4 first, so that moving them there
        # clobbers neither.
        low_read, self.to_browser = os.pipe()
        self.from_browser, low_write = os.pipe()
        to_browser_read = fcntl.fcntl(low_read, fcntl.F_DUPFD, 10)
        from_browser_write = fcntl.fcntl(low_write, fcntl.F_DUPFD, 10)
        os.close(low_read)
        os.close(low_write)

        def pipes():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        args = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                "--window-size=%d,%d" % (width, height), "--user-data-dir=" + self.profile, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, preexec_fn=pipes, pass_fds=(3, 4, to_browser_read, from_browser_write),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                chunk = os.read(self.from_browser, 65536)
                if not chunk:
                    raise RuntimeError("chromium ended")
                self.buffer += chunk
            raw, self.buffer = self.buffer.split(b"\0", 1)
            answer = json.loads(raw)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(method + ": " + json.dumps(answer["error"]))
                return answer.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def open(self, url):
        targets = self.call("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.call("Page.navigate", {"url": url})

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def main():
    chromium, url, data_file, new_file = sys.argv[1:5]
    width, height, scroll, rows = (int(a) for a in sys.argv[5:9])
    browser = Browser(chromium, width, height)
    try:
        browser.open(url)
        count = "document.querySelectorAll('tbody tr').length"
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if browser.evaluate("document.readyState") == "complete" and (browser.evaluate(count) or 0) > 0:
                break
            time.sleep(0.02)
        browser.evaluate("window.zkMark = 1; window.scrollTo(0, %d); 0" % scroll)
        os.rename(new_file, data_file)
        saved = time.monotonic()
        seen, took = 0, -1
        while time.monotonic() < saved + 10:
            seen = browser.evaluate(count) or 0
            if seen == rows:
                took = int((time.monotonic() - saved) * 1000)
                break
            time.sleep(0.02)
        mark = browser.evaluate("window.zkMark === 1 ? 1 : 0")
        position = browser.evaluate("Math.round(window.scrollY)")
        print("rows %d ms %d mark %d scroll %d" % (seen, took, mark, position))
    finally:
        browser.close()


if __name__ == "__main__":
    main()
