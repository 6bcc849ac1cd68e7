#!/usr/bin/env python3
"""Walks a provider's consent page in headless Chromium, driven through the DevTools pipe.

usage: chromium_round_trip.py CHROMIUM PROFILE_FOLDER AUTHORISATION_URL LOGIN

Opens the address, types the login into the consent form, presses its button and waits for
the site host's receiving page to say the sign-in went through. Exits 0 on success.
"""
import json
import os
import subprocess
import sys
import time

chromium, profile, address, login = sys.argv[1:5]
commands_read, commands_write = os.pipe()
answers_read, answers_write = os.pipe()


def give_pipe_to_chromium():
    # Chromium reads its commands from descriptor 3 and answers on 4. Copies first, since the
    # pipe's own descriptors may be 3 and 4 already (and are closed on exec).
    reading, writing = os.dup(commands_read), os.dup(answers_write)
    os.dup2(reading, 3)
    os.dup2(writing, 4)


browser = subprocess.Popen(
    [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
     "--disable-background-networking", "--disable-component-update", "--disable-sync",
     "--user-data-dir=" + profile, "--remote-debugging-pipe", "about:blank"],
    preexec_fn=give_pipe_to_chromium, close_fds=False,
    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(commands_read)
os.close(answers_write)
buffer = b""
next_id = 0


def send(method, params=None, session=None):
    global next_id, buffer
    next_id += 1
    message = {"id": next_id, "method": method, "params": params or {}}
    if session:
        message["sessionId"] = session
    os.write(commands_write, json.dumps(message).encode() + b"\0")
    while True:
        while b"\0" not in buffer:
            chunk = os.read(answers_read, 65536)
            if not chunk:
                raise SystemExit("Chromium closed the pipe")
            buffer += chunk
        text, buffer = buffer.split(b"\0", 1)
        answer = json.loads(text)
        if answer.get("id") == next_id:
            if "error" in answer:
                raise SystemExit(f"{method}: {answer['error']}")
            return answer["result"]


def evaluate(session, expression):
    result = send("Runtime.evaluate", {"expression": expression, "returnByValue": True}, session)
    return result.get("result", {}).get("value")


def wait_for(session, expression, wanted, seconds=30):
    deadline = time.time() + seconds
    seen = None
    while time.time() < deadline:
        seen = evaluate(session, expression)
        if seen == wanted:
            return
        time.sleep(0.2)
    raise SystemExit(f"gave up waiting for {wanted}: last saw {seen}")


try:
    target = send("Target.createTarget", {"url": address})["targetId"]
    session = send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    press = ("(() => { const allow = document.getElementById('allow');"
             " if (!allow) return 'waiting ' + location.href;"
             " document.getElementById('login').value = %s; allow.click(); return 'pressed'; })()"
             % json.dumps(login))
    wait_for(session, press, "pressed")
    wait_for(session, "document.getElementById('signedIn') ? 'signed in' : location.href",
             "signed in")
    print("signed in through", address)
finally:
    try:
        send("Browser.close")
    except BaseException:
        pass
    try:
        browser.wait(timeout=10)
    except subprocess.TimeoutExpired:
        browser.kill()
