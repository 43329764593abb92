#!/usr/bin/env python3
"""A loopback stand-in for the social network's servers, for the social tests.

Prints its port on the first line once it listens (TLS with --cert and --key). Each request is
appended whole to the --log file as "<length>\\n" followed by that many bytes: the request
line, the header lines, a blank line and the body. Answers come from the --script file, read
again at every request: a JSON map from a path (without its query) to
{"code": N, "hex": body bytes in hex, "location": redirect target, "cookie": "k=v" to set,
"drop": close unanswered}.
A path missing from the script answers 404.
"""
import argparse
import json
import os
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "netsupport"))
from loopback_server import QuietHandler, serve  # noqa: E402

LOCK = threading.Lock()


class Handler(QuietHandler):
    def handle_any(self):
        record = self.request_text(self.read_body())
        with LOCK:
            with open(self.args.log, "ab") as log:
                log.write(str(len(record)).encode() + b"\n" + record)
            try:
                with open(self.args.script) as f:
                    script = json.load(f)
            except (OSError, ValueError):
                script = {}
        reply = script.get(self.path.split("?")[0].split("#")[0])
        if reply is None:
            reply = {"code": 404, "hex": b"not found".hex()}
        if reply.get("drop"):
            self.close_connection = True
            return
        data = bytes.fromhex(reply.get("hex", ""))
        headers = []
        if reply.get("location"):
            headers.append(("Location", reply["location"]))
        if reply.get("cookie"):
            headers.append(("Set-Cookie", reply["cookie"] + "; Path=/"))
        headers.append(("Content-Type", "text/html" if data.startswith(b"<") else "text/plain"))
        self.answer(int(reply.get("code", 200)), data, headers)

    do_GET = do_POST = handle_any


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--script", required=True)
    serve(Handler, parser)
