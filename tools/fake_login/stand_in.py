"""What every stand-in service shares: the framing, the loop that takes
messages off a connection, the background server on 127.0.0.1, and one
request as a client makes it (for the services' tests)."""
import socket
import socketserver
import threading
import time

import world

FIELD, END = "[^", "{`"


def message(code, *fields):
    """A whole message: the code and each field followed by the separator, then the end marker."""
    return code + FIELD + "".join(str(f) + FIELD for f in fields) + END


def messages(connection):
    """The fields of each message that arrives on the connection, until it closes; before each, what
    the world's clock has brought about since is done."""
    data = b""
    while True:
        try:
            chunk = connection.recv(4096)
        except OSError:
            return
        if not chunk:
            return
        data += chunk
        while END.encode() in data:
            raw, data = data.split(END.encode(), 1)
            for event in world.CLOCK_EVENTS:
                event()
            yield raw.decode("cp932", errors="replace").split(FIELD)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def refusing(port=0):
    """A port that is bound but never listens, so every connection to it is refused."""
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.bind(("127.0.0.1", port))
    _kept.append(sock)
    return sock.getsockname()[1]


_kept = []


def faulty(name, handler):
    """The handler with the fault asked for the service: answers late, or drops the
    connection once the first request has arrived."""

    class Faulty(handler):
        def handle(self):
            fault = world.FAULTS.get(name)
            if fault == "late":
                time.sleep(world.LATE_SECONDS)
            elif fault == "drop":
                self.request.recv(4096)
                return
            super().handle()

    return Faulty


def start(name, handler, port=0, **attributes):
    """Serves in the background; returns the service's directory entry {name: port}."""
    if world.FAULTS.get(name) == "refuse":
        return {name: refusing(port)}
    server = Server(("127.0.0.1", port), faulty(name, handler))
    for key, value in attributes.items():
        setattr(server, key, value)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    _serving[server.server_address[1]] = server
    return {name: server.server_address[1]}


_serving = {}  # port -> the server started on it


def stop(port):
    """Ends the service started on the port."""
    server = _serving.pop(port, None)
    if server is not None:
        server.shutdown()
        server.server_close()


def ended(text):
    """The text with its end marker; None stays None."""
    return None if text is None else text + END


def serve(name, answer, port=0):
    """A service that answers each message by answer(fields): the whole reply text, or None for none."""

    class Handler(socketserver.BaseRequestHandler):
        def handle(self):
            for fields in messages(self.request):
                reply = answer(fields)
                if reply is not None:
                    self.request.sendall(reply.encode("cp932", errors="replace"))

    return start(name, Handler, port)


def ask(port, code, *fields):
    """Sends one message to the service on 127.0.0.1 and returns the fields of its reply, the code first."""
    with socket.create_connection(("127.0.0.1", port), timeout=30) as client:
        client.sendall(message(code, *fields).encode("cp932"))
        data = b""
        while END.encode() not in data:
            chunk = client.recv(4096)
            if not chunk:
                break
            data += chunk
    return data.decode("cp932").split(END)[0].split(FIELD)[:-1]


class Connection:
    """One connection to a service on 127.0.0.1 as the client holds it (for the services' tests)."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
        self.data = b""

    def close(self):
        self.sock.close()

    def send(self, code, *fields):
        self.sock.sendall(message(code, *fields).encode("cp932"))

    def receive(self):
        """The fields of the next message, the code first."""
        while END.encode() not in self.data:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError
            self.data += chunk
        raw, self.data = self.data.split(END.encode(), 1)
        return raw.decode("cp932").split(FIELD)[:-1]
