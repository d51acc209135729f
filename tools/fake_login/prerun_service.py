"""A stand-in practice-course directory for trying practice courses by hand.

Practice racecourse servers announce their course here (PS1) and report the
race starting (PS2), ending (PS3) and standing by again (PS4); a course is
dropped when its server ends or its connection closes. The client's list
request (PR4) gets every course announced so far. It listens on the port of
MARVANE_DIRECTORY_PORT when set (the practice racecourse server, started by
the client with the same environment, then finds it), else on a free port.
"""
import os
import socketserver
import threading

import stand_in
from stand_in import FIELD, END


class Directory:
    def __init__(self):
        self.lock = threading.Lock()
        self.courses = {}  # connection id -> [name, class, distance, land, address, port, state]

    def announce(self, key, fields):
        # PS1: version, name, class, distance, land, address, port
        if len(fields) < 7:
            return
        with self.lock:
            self.courses[key] = fields[1:7] + ["0"]

    def set_state(self, key, state):
        with self.lock:
            if key in self.courses:
                self.courses[key][6] = state

    def drop(self, key):
        with self.lock:
            self.courses.pop(key, None)

    def listing(self):
        with self.lock:
            rows = [field for course in self.courses.values() for field in course]
        return "PR4" + FIELD + "0" + FIELD + "".join(f + FIELD for f in rows) + END


DIRECTORY = Directory()


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        key = id(self)
        try:
            for fields in stand_in.messages(self.request):
                self.on_message(key, fields)
        finally:
            DIRECTORY.drop(key)

    def on_message(self, key, fields):
        code, rest = fields[0], fields[1:]
        if code == "PS1":
            DIRECTORY.announce(key, rest)
        elif code in ("PS2", "PS4"):
            DIRECTORY.set_state(key, "1" if code == "PS2" else "0")
        elif code == "PS3":
            DIRECTORY.drop(key)
        elif code == "PR4":
            self.request.sendall(DIRECTORY.listing().encode("cp932"))


def start():
    port = int(os.environ.get("MARVANE_DIRECTORY_PORT", "0") or 0)
    return stand_in.start("prerun", Handler, port)
