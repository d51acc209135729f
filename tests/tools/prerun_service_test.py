"""The stand-in directory lists the courses announced to it, with their state."""
import os
import socket
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import prerun_service  # noqa: E402
from stand_in import FIELD, END  # noqa: E402


def framed(code, *fields):
    return (code + FIELD + "".join(f + FIELD for f in fields) + END).encode("cp932")


def list_until(port, done, seconds=30):
    """Asks for the list until done(listing) holds or the time is up."""
    deadline = time.monotonic() + seconds
    listed = ask_list(port)
    while not done(listed) and time.monotonic() < deadline:
        listed = ask_list(port)
    return listed


def ask_list(port):
    with socket.create_connection(("127.0.0.1", port)) as client:
        client.sendall(framed("PR4", "1"))
        data = b""
        while END.encode() not in data:
            data += client.recv(4096)
    return data.decode("cp932").split(END)[0].split(FIELD)[:-1]


class PracticeDirectory(unittest.TestCase):
    def test_courses_come_and_go_with_their_servers(self):
        port = prerun_service.start()["prerun"]
        self.assertEqual(ask_list(port), ["PR4", "0"])
        course = socket.create_connection(("127.0.0.1", port))
        course.sendall(framed("PS1", "1.07", "東トレセン", "8", "1200", "1", "10.0.0.5", "3001"))
        course.sendall(framed("PS2"))
        listed = list_until(port, lambda listed: listed[-1:] == ["1"])
        self.assertEqual(listed, ["PR4", "0", "東トレセン", "8", "1200", "1", "10.0.0.5", "3001", "1"])
        course.close()
        listed = list_until(port, lambda listed: len(listed) == 2)
        self.assertEqual(listed, ["PR4", "0"])


if __name__ == "__main__":
    unittest.main()
