"""A stand-in service on 127.0.0.1: takes framed requests, answers each with
what reply(request) returns (None: no answer), in code page 932."""
import socketserver
import threading

END = "{`"


def start(reply):
    class Handler(socketserver.BaseRequestHandler):
        def handle(self):
            data = b""
            while True:
                chunk = self.request.recv(4096)
                if not chunk:
                    return
                data += chunk
                while END.encode() in data:
                    request, data = data.split(END.encode(), 1)
                    answer = reply(request.decode("cp932", "replace"))
                    if answer is not None:
                        self.request.sendall((answer + END).encode("cp932"))

    class Server(socketserver.ThreadingTCPServer):
        daemon_threads = True

    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]
