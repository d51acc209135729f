#!/usr/bin/env python3
"""A stand-in login server for trying the client by hand on this machine.

It listens on 127.0.0.1, answers every login request with one member and two
horses, and prints the port it took. Start the client with
MARVANE_LOGIN_HOST=127.0.0.1 MARVANE_LOGIN_PORT=<port>.
"""
import argparse
import socketserver

import auction_service
import betting_service
import cup_service
import horse_service
import group_service
import info_service
import lobby_service
import other_race_service
import prerun_service
import race_card_service

FIELD, END = "[^", "{`"

# The ports of the stand-in services started beside the login, by service name.
SERVICE_PORTS = {}


def login_reply():
    fields = [""] * 248
    member = ["12345", "馬主太郎", "1", "7", "新人", "0", "", "0", "1234.5", "40", "12",
              "0", "0", "0", "0", "0", "0", "0", "0", "0", "50"]
    fields[:len(member)] = member
    n = 22
    for service in ["info", "lobby", None, "horse", "group", "prerun", "auction", "cup"]:
        if service is None:
            fields[n - 1] = "5"
            n += 1
            continue
        fields[n - 1], fields[n] = "127.0.0.1", str(SERVICE_PORTS.get(service, 1))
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


# Two horses drawn the way the race engine draws its computer horses: a
# sprinter (1000 m and 1200 m) and a miler (1600 m and 1800 m), so a test run
# of either is a race among equals. Both are mature, a colt and a filly, so
# the stable can improve and breed them.
HORSES = [
    {"name": "テストホース1", "class": "7", "age": "72", "growth": "031230156000", "weight": "530",
     "start": "76", "cornering": "64", "breeding": "3577", "spurt": "735706", "max": "208", "basic": "193",
     "sex": "M", "stamina": "79", "style": "2", "band": "1", "max_distance": "1200", "min_distance": "1000",
     "land2": "4", "colour": "2", "gear": "3"},
    {"name": "テストホース2", "class": "7", "age": "80", "growth": "021025186500", "weight": "500",
     "start": "68", "cornering": "57", "breeding": "1466", "spurt": "546605", "max": "206", "basic": "191",
     "sex": "F", "stamina": "99", "style": "3", "band": "3", "max_distance": "1780", "min_distance": "1550",
     "land2": "5", "colour": "5", "gear": "7"},
]


def horse(number, h):
    values = [str(100 + number), h["name"], "0", "0", "0", "0", "", "", "50", h["class"], h["age"], h["sex"],
              h["growth"],
              "5", h["weight"], h["start"], h["cornering"], h["breeding"], h["spurt"], h["max"], h["basic"],
              h["stamina"], h["style"], h["band"], h["max_distance"], h["min_distance"], "5", h["land2"],
              h["colour"], h["gear"], "1000", "12.5", "0", "0", "0-0-0-0", "0", "0-0-0-0", "0",
              "", "", "父馬", "母馬", "2"]
    return FIELD.join(values) + FIELD


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        data = b""
        while END.encode() not in data:
            chunk = self.request.recv(4096)
            if not chunk:
                return
            data += chunk
        horses = "".join(horse(number, h) for number, h in enumerate(HORSES, 1))
        reply = login_reply() + "L01A" + FIELD + str(len(HORSES)) + FIELD + horses + END
        self.request.sendall(reply.encode("cp932"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    port = parser.parse_args().port
    for service in (auction_service, lobby_service, betting_service, horse_service, group_service, info_service, prerun_service, race_card_service, cup_service, other_race_service):
        SERVICE_PORTS.update(service.start())
    with socketserver.TCPServer(("127.0.0.1", port), Handler) as server:
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
