"""A stand-in lobby server for trying the client's lobby by hand.

It keeps lobbies and their members, answers the lobby requests (R10, R01 to
R04, R06, R07) and relays member messages as chat lines (R08). One lobby,
"ひろば", is open from the start with the world's other members, each at its
own loopback address. They answer every message they receive: the first by a
direct message to the client's listener, sent from its own address as a lobby
member would, the others by a chat line. The first also greets the member by
direct message on entering. Started by fake_login_server.py, which hands its
port to the client in the login reply.
"""
import itertools
import socket
import socketserver
import threading
import time

import stand_in
import world
from stand_in import FIELD, message

# The port the client listens on for direct messages.
MESSAGE_PORT = 4040
# Seconds before the greeting of a member who enters the first lobby.
GREETING_DELAY = 2.0


def direct_message(sender, to_address, text):
    """Connects from the sender's own address to the client's listener and sends one message;
    False when the client does not take it."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
            s.settimeout(10)
            s.bind((sender["address"], 0))
            s.connect((to_address, MESSAGE_PORT))
            s.sendall((sender["name"] + FIELD + text + FIELD).encode("cp932", errors="replace"))
        return True
    except OSError:
        return False


class Member:
    def __init__(self, number, name, address, session=None):
        self.number, self.name, self.address, self.session = number, name, address, session


class Lobbies:
    """Every lobby and who is in it; one lock guards all of it."""

    def __init__(self):
        self.lock = threading.Lock()
        self.ids = itertools.count(2)
        self.lobbies = {1: {"name": "ひろば", "members": [
            Member(m["number"], m["name"], m["address"]) for m in world.OTHERS]}}

    def listing(self, code):
        with self.lock:
            pairs = [(lobby["name"], lobby_id) for lobby_id, lobby in self.lobbies.items()]
        return message(code, len(pairs), *[f for pair in pairs for f in pair])

    def members_reply(self, lobby_id):
        lobby = self.lobbies[lobby_id]
        fields = [lobby_id, lobby["name"], len(lobby["members"])]
        for k, m in enumerate(lobby["members"], 1):
            fields += [m.name, k, "", m.address, m.number]
        return message("R02", *fields)

    def enter(self, session, lobby_id, name):
        with self.lock:
            if lobby_id == 0:
                lobby_id = next(self.ids)
                self.lobbies[lobby_id] = {"name": name or f"{session.name}のロビー", "members": []}
            if lobby_id not in self.lobbies:
                return message("R02", "E", "ロビーがありません！"), []
            self.leave_locked(session)
            self.lobbies[lobby_id]["members"].append(Member(session.number, session.name, session.address, session))
            session.lobby = lobby_id
            return self.members_reply(lobby_id), self.others(session)

    def leave(self, session):
        with self.lock:
            others = self.others(session)
            self.leave_locked(session)
            return others

    def leave_locked(self, session):
        lobby = self.lobbies.get(session.lobby)
        if lobby:
            lobby["members"] = [m for m in lobby["members"] if m.session is not session]
            if not lobby["members"] and session.lobby != 1:
                del self.lobbies[session.lobby]
        session.lobby = 0

    def others(self, session):
        lobby = self.lobbies.get(session.lobby)
        return [m.session for m in lobby["members"] if m.session and m.session is not session] if lobby else []

    def find(self, name):
        with self.lock:
            for lobby in self.lobbies.values():
                if any(m.name == name for m in lobby["members"]):
                    return lobby["name"]
        return None

    def recipients(self, numbers):
        with self.lock:
            return [m for lobby in self.lobbies.values() for m in lobby["members"] if str(m.number) in numbers]


LOBBIES = Lobbies()


class Session(socketserver.BaseRequestHandler):
    def setup(self):
        self.number, self.name, self.lobby = 0, "", 0
        self.address = self.client_address[0]
        self.send_lock = threading.Lock()

    def send(self, text):
        with self.send_lock:
            try:
                self.request.sendall(text.encode("cp932", errors="replace"))
            except OSError:
                pass

    def refresh(self, sessions):
        for s in sessions:
            if s.lobby:
                with LOBBIES.lock:
                    reply = LOBBIES.members_reply(s.lobby)
                s.send(reply)

    def handle(self):
        try:
            for fields in stand_in.messages(self.request):
                self.answer(fields[0], fields[1:])
        finally:
            self.refresh(LOBBIES.leave(self))

    def greet(self):
        time.sleep(GREETING_DELAY)
        if self.lobby == 1:
            guide = world.OTHERS[0]
            direct_message(guide, self.address, f"{self.name}さん、ようこそ！ 分からないことは何でも聞いてください。")

    def answer(self, code, f):
        if code == "R10":
            self.number, self.name = f[1], f[2]
            self.send(LOBBIES.listing("R10"))
        elif code == "R01":
            self.send(LOBBIES.listing("R01"))
        elif code == "R02":
            lobby_id = int(f[1]) if f[1].isdigit() else -1
            reply, others = LOBBIES.enter(self, lobby_id, "")
            self.send(reply)
            self.refresh(others)
            if lobby_id == 1:
                threading.Thread(target=self.greet, daemon=True).start()
        elif code == "R03":
            others = LOBBIES.leave(self)
            self.send(LOBBIES.listing("R03"))
            self.refresh(others)
        elif code == "R04":
            with LOBBIES.lock:
                reply = LOBBIES.members_reply(self.lobby) if self.lobby in LOBBIES.lobbies else None
            if reply:
                self.send(reply)
        elif code == "R06" and len(f) >= 3:
            text, count = f[0], int(f[1]) if f[1].isdigit() else 0
            for m in LOBBIES.recipients(f[3:3 + count]):
                if m.session:
                    m.session.send(message("R08", self.name, text))
                    continue
                answer = f"「{text}」、確かに受け取りました。"
                scripted = world.other(m.number)
                first = scripted is world.OTHERS[0]
                if not (first and direct_message(scripted, self.address, answer)):
                    self.send(message("R08", m.name, answer))
        elif code == "R07":
            where = LOBBIES.find(f[0]) if f else None
            self.send(message("R07", f"{f[0]} さんは「{where}」にいます。" if where else f"{f[0] if f else ''} さんは見つかりません。"))


def start():
    """Starts the lobby service on 127.0.0.1 in the background; returns its directory entry."""
    return stand_in.start("lobby", Session)
