"""The stand-in lobby holds the world's other members, each at its own loopback
address, and they answer: a direct message arrives from the very address the
lobby list gives its sender (the client refuses any other), a chat line from
the others."""
import os
import socket
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import lobby_service  # noqa: E402
import world  # noqa: E402
from stand_in import FIELD, Connection  # noqa: E402


class Lobby(unittest.TestCase):
    def setUp(self):
        # The client's direct-message listener.
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.listener.settimeout(60)
        self.addCleanup(self.listener.close)
        lobby_service.MESSAGE_PORT = self.listener.getsockname()[1]
        lobby_service.GREETING_DELAY = 0
        self.lobby = Connection(lobby_service.start()["lobby"])
        self.addCleanup(self.lobby.close)

    def direct_message(self):
        """(peer address, sender, text) of the next direct message."""
        connection, (address, _) = self.listener.accept()
        with connection:
            data = b""
            while data.count(FIELD.encode()) < 2:
                chunk = connection.recv(4096)
                if not chunk:
                    break
                data += chunk
        sender, text = data.decode("cp932").split(FIELD)[:2]
        return address, sender, text

    def test_members_answer_from_their_own_addresses(self):
        member = world.MEMBER
        self.lobby.send("R10", 1, member["number"], member["name"], 0, "")
        self.assertEqual(self.lobby.receive()[:4], ["R10", "1", "ひろば", "1"])
        self.lobby.send("R02", 1, 1)
        entered = self.lobby.receive()
        rows = [entered[4 + 5 * k: 9 + 5 * k] for k in range(int(entered[3]))]
        addresses = {row[0]: row[3] for row in rows}
        self.assertEqual(len(set(addresses.values())), len(addresses))  # one address each
        guide, other = world.OTHERS[0], world.OTHERS[1]

        address, sender, text = self.direct_message()  # the greeting
        self.assertEqual((address, sender), (addresses[guide["name"]], guide["name"]))
        self.assertIn(member["name"], text)

        self.lobby.send("R06", "こんにちは", 2, member["name"], guide["number"], other["number"], "")
        address, sender, text = self.direct_message()
        self.assertEqual((address, sender), (addresses[guide["name"]], guide["name"]))
        self.assertIn("こんにちは", text)
        line = self.lobby.receive()
        self.assertEqual(line[:2], ["R08", other["name"]])
        self.assertIn("こんにちは", line[2])


if __name__ == "__main__":
    unittest.main()
