#!/usr/bin/env python3
"""A stand-in login server for trying the client by hand on this machine.

It listens on 127.0.0.1, answers every login request with one member and two
horses, and prints the port it took. Start the client with
MARVANE_LOGIN_HOST=127.0.0.1 MARVANE_LOGIN_PORT=<port>.
"""
import argparse
import socketserver

import betting_service

FIELD, END = "[^", "{`"


# The ports of the services started beside the login (service name to port).
SERVICE_PORTS = {}


def login_reply():
    fields = [""] * 248
    member = ["12345", "馬主太郎", "1", "7", "新人", "0", "", "0", "1234.5", "40", "0",
              "0", "0", "0", "0", "0", "0", "0", "0", "0", "50"]
    fields[:len(member)] = member
    n = 22
    for service in ["info", "lobby", None, "horse", "group", "prerun", "auction", "cup"]:
        if service is None:
            fields[n - 1] = "5"
            n += 1
            continue
        fields[n - 1], fields[n] = "127.0.0.1", "1"
        n += 2
    for r in range(1, 21):
        block = 37 + (r - 1) * 10
        for k, service in enumerate(["card", "viewer", "racing", "bet", "other"]):
            fields[block + 2 * k - 1] = "127.0.0.1"
            fields[block + 2 * k] = str(SERVICE_PORTS.get(service, 1))
    fields[241 - 1] = "ようこそ"
    fields[242 - 1] = "12:00:00"
    fields[248 - 1] = "12345"
    return "L01" + FIELD + FIELD.join(fields) + FIELD + END


def horse(i):
    values = [str(100 + i), f"テストホース{i}", "0", "0", "0", "0", "", "", "50", "7", "60", "M", "0510",
              "5", "480", "55", "55", "50", "123456", "600", "500", "5000", "2", "3", "2400", "1200",
              "4", "3", str(i), str(i), "1000", "12.5", "0", "0", "0-0-0-0", "0", "0-0-0-0", "0",
              "", "", "父馬", "母馬", "0"]
    return FIELD.join(values) + FIELD


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        data = b""
        while END.encode() not in data:
            chunk = self.request.recv(4096)
            if not chunk:
                return
            data += chunk
        reply = login_reply() + "L01A" + FIELD + "2" + FIELD + horse(1) + horse(2) + END
        self.request.sendall(reply.encode("cp932"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    port = parser.parse_args().port
    SERVICE_PORTS.update(betting_service.start())
    with socketserver.TCPServer(("127.0.0.1", port), Handler) as server:
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
