#!/usr/bin/env python3
"""A small HTTP(S) server on the loopback interface for the URL-loading tests.

Prints its port on the first line of standard output once it listens. With --cert and --key it
speaks TLS. Every request is kept; GET /_log answers them, one "METHOD target" line each, and GET /_last the
request before it in full, as /echo answers it.

Routes (the query says how):
  /echo             200, the request back: "METHOD target", the header lines, a blank line, the body
  /status?code=N    status N
  /redirect?to=U&code=N   a redirect (302 unless N) to U
  /html             a page titled "Loopback" with one link, to /echo
  /loop             a redirect to itself
  /setcookie?k=v    200, sets cookie k=v for the path "/"
  /hang             reads the request and never answers
  /garbage          answers bytes that are no HTTP, then closes
  /hugeheader       a 200 whose one header line is 300 000 bytes long
  /cut              promises 1000 bytes, sends 10 and closes
"""
import argparse
import http.server
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

LOG = []
LAST = [b""]
LOG_LOCK = threading.Lock()


class QuietHandler(http.server.BaseHTTPRequestHandler):
    """What every loopback server's handler shares: no console log, the body read whole, and a
    complete answer after which the connection closes."""

    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def request_text(self, body):
        """The request whole: "METHOD target", the header lines, a blank line, the body."""
        head = f"{self.command} {self.path}\n" + "".join(f"{k}: {v}\n" for k, v in self.headers.items())
        return head.encode() + b"\n" + body

    def answer(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True


class Handler(QuietHandler):
    def raw(self, data):
        self.wfile.write(data)
        self.wfile.flush()
        self.close_connection = True

    def handle_any(self):
        record = self.request_text(self.read_body())
        url = urllib.parse.urlsplit(self.path)
        with LOG_LOCK:
            LOG.append(f"{self.command} {self.path}")
            previous = LAST[0]
            if url.path != "/_last":
                LAST[0] = record
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        route = url.path
        if route == "/_log":
            with LOG_LOCK:
                text = "\n".join(LOG[:-1])
            self.answer(200, text.encode())
        elif route == "/_last":
            self.answer(200, previous)
        elif route == "/echo":
            self.answer(200, record, [("Content-Type", "text/plain"), ("ETag", '"v1"')])
        elif route == "/status":
            code = int(query.get("code", "200"))
            self.answer(code, f"status {code}".encode())
        elif route == "/redirect":
            self.answer(int(query.get("code", "302")), b"moved", [("Location", query.get("to", "/"))])
        elif route == "/html":
            page = '<html><head><title>Loopback</title></head><body><a href="/echo">next</a></body></html>'
            self.answer(200, page.encode(), [("Content-Type", "text/html")])
        elif route == "/loop":
            self.answer(302, b"", [("Location", "/loop")])
        elif route == "/setcookie":
            cookies = [("Set-Cookie", f"{k}={v}; Path=/") for k, v in query.items()]
            self.answer(200, b"set", cookies)
        elif route == "/hang":
            time.sleep(30)
            self.close_connection = True
        elif route == "/garbage":
            self.raw(b"THIS IS NOT HTTP AT ALL\r\n\r\n")
        elif route == "/hugeheader":
            self.raw(b"HTTP/1.1 200 OK\r\nX-Huge: " + b"a" * 300000 + b"\r\nContent-Length: 2\r\n\r\nok")
        elif route == "/cut":
            self.raw(b"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789")
        else:
            self.answer(404, b"not found")

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = handle_any


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(handler, parser=None):
    """Listens on a free loopback port (TLS with --cert and --key), prints the port on the first
    line and serves until standard input closes, when the test that started it has gone. The
    parsed arguments are the handler's `args`; `parser` may bring arguments of its own."""
    parser = parser or argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    handler.args = parser.parse_args()
    server = Server(("127.0.0.1", 0), handler)
    if handler.args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(handler.args.cert, handler.args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    serve(Handler)
