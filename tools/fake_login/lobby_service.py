"""A stand-in lobby server for trying the client's lobby by hand.

It keeps lobbies and their members, answers the lobby requests (R10, R01 to
R04, R06, R07) and relays member messages as chat lines (R08). One lobby,
"ひろば", is open from the start with two stand-in members who answer every
message they receive. Started by fake_login_server.py, which hands its port
to the client in the login reply.
"""
import itertools
import socketserver
import threading

import stand_in
from stand_in import message


class Member:
    def __init__(self, number, name, address, session=None):
        self.number, self.name, self.address, self.session = number, name, address, session


class Lobbies:
    """Every lobby and who is in it; one lock guards all of it."""

    def __init__(self):
        self.lock = threading.Lock()
        self.ids = itertools.count(2)
        self.lobbies = {1: {"name": "ひろば", "members": [
            Member(90001, "案内係", "127.0.0.1"), Member(90002, "馬好き", "127.0.0.1")]}}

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
                else:
                    self.send(message("R08", m.name, f"「{text}」、確かに受け取りました。"))
        elif code == "R07":
            where = LOBBIES.find(f[0]) if f else None
            self.send(message("R07", f"{f[0]} さんは「{where}」にいます。" if where else f"{f[0] if f else ''} さんは見つかりません。"))


def start():
    """Starts the lobby service on 127.0.0.1 in the background; returns its directory entry."""
    return stand_in.start("lobby", Session)
