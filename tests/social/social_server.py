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
import http.server
import json
import os
import ssl
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "netsupport"))
from loopback_server import Server  # noqa: E402

ARGS = None
LOCK = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        head = f"{self.command} {self.path}\n" + "".join(f"{k}: {v}\n" for k, v in self.headers.items())
        record = head.encode() + b"\n" + body
        with LOCK:
            with open(ARGS.log, "ab") as log:
                log.write(str(len(record)).encode() + b"\n" + record)
            try:
                with open(ARGS.script) as f:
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
        self.send_response(int(reply.get("code", 200)))
        if reply.get("location"):
            self.send_header("Location", reply["location"])
        if reply.get("cookie"):
            self.send_header("Set-Cookie", reply["cookie"] + "; Path=/")
        self.send_header("Content-Type", "text/html" if data.startswith(b"<") else "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True

    do_GET = do_POST = handle_any


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--log", required=True)
    parser.add_argument("--script", required=True)
    ARGS = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if ARGS.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(ARGS.cert, ARGS.key)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print(server.server_address[1], flush=True)
    # Ends with the test, when standard input closes.
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
