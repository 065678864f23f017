"""A real FTP server for the tests, on 127.0.0.1 and a free port, with faults on request.

Usage: ftp_server.py ROOT USER PASSWORD [FAULT [BYTES]]
Prints "PORT <n>" once it listens. Faults:
  disk-full BYTES      writes fail with "no space left" after BYTES bytes of a file
  die BYTES            the server process ends after BYTES bytes of a file
  silent               accepts connections and never says a word
  slow BYTES           receives at most BYTES bytes a second
  no-rename-over       RNTO refused when the target exists
  no-rename            RNTO always refused
"""
import errno
import logging
import os
import socket
import sys
import time

root, user, password = sys.argv[1:4]
fault = sys.argv[4] if len(sys.argv) > 4 else ""
limit = int(sys.argv[5]) if len(sys.argv) > 5 else 0

if fault == "silent":
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("PORT", listener.getsockname()[1], flush=True)
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class FaultyFile:
    def __init__(self, real):
        self.real = real
        self.written = 0
        self.name = real.name

    def write(self, data):
        if fault in ("disk-full", "die") and self.written + len(data) > limit:
            if fault == "die":
                os._exit(3)
            raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
        self.written += len(data)
        return self.real.write(data)

    def __getattr__(self, name):
        return getattr(self.real, name)


class FaultyFS(AbstractedFS):
    def open(self, filename, mode):
        real = super().open(filename, mode)
        return FaultyFile(real) if "w" in mode or "a" in mode else real


class Handler(FTPHandler):
    abstracted_fs = FaultyFS

    def ftp_RNTO(self, path):
        if fault == "no-rename" or (fault == "no-rename-over" and os.path.lexists(path)):
            self.respond("550 Not allowed to rename over a file.")
            return
        return super().ftp_RNTO(path)


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
Handler.authorizer = authorizer
Handler.banner = "test server ready"
if fault == "slow":
    dtp = ThrottledDTPHandler
    dtp.read_limit = limit
    Handler.dtp_handler = dtp
# Only problems: a log of every command would fill the pipe nobody reads and stall the server.
logging.basicConfig(level=logging.WARNING)
server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT", server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.2)
