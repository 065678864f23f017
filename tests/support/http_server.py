"""A small web server for the link check tests, on 127.0.0.1 and a free port.

Prints "PORT <n>" once it listens, then one line per request ("HEAD /ok") and, when a
request ends, "ACTIVE <n>": the most requests it ever served at once.

  /ok       200
  /moved    301 to /ok
  /missing  404
  /nohead   405 to HEAD, 200 to GET
  /hangup   hangs up on HEAD, 200 to GET
  /silent   never answers
"""
import select
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

lock = threading.Lock()
active = 0
most = 0


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, head):
        global active, most
        with lock:
            active += 1
            most = max(most, active)
        print(self.command, self.path, flush=True)
        try:
            path = self.path.split("?")[0]
            if path == "/silent":
                # Silent until the client hangs up, so that it stops counting then.
                deadline = time.time() + 60
                while time.time() < deadline:
                    ready, _, _ = select.select([self.connection], [], [], 0.05)
                    if ready and not self.connection.recv(1, socket.MSG_PEEK):
                        break
                self.close_connection = True
                return
            if path == "/hangup" and head:
                self.close_connection = True
                return
            # Long enough for a second request to the same host to overlap, were one sent.
            time.sleep(0.05)
            if path == "/moved":
                self.reply(301, head, {"Location": "/ok"})
            elif path in ("/ok", "/hangup") or (path == "/nohead" and not head):
                self.reply(200, head)
            elif path == "/nohead":
                self.reply(405, head, {"Allow": "GET"})
            else:
                self.reply(404, head)
        finally:
            with lock:
                active -= 1
                print("ACTIVE", most, flush=True)

    def reply(self, status, head, headers=None):
        body = b"<html><body>" + b"x" * 100000 + b"</body></html>"
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            try:
                self.wfile.write(body)
            except OSError:
                pass  # the checker hangs up once it has the status

    def do_HEAD(self):
        self.answer(True)

    def do_GET(self):
        self.answer(False)


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print("PORT", server.server_address[1], flush=True)
server.serve_forever()
