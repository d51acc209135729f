#!/usr/bin/env python3
"""The stand-in game world for trying the client by hand on this machine.

One process holds one world (world.py) and serves every service the login
reply names, each on its own port of 127.0.0.1: login, lobby, betting, race
cards and racing, viewing, horses, information, groups, auctions and
questionnaires, cup races, other lobbies and the practice-course directory.
It prints the login port on its first line, and the member's ID and password
on the standard error.
Start the client with MARVANE_LOGIN_HOST=127.0.0.1 MARVANE_LOGIN_PORT=<port>
(scripts/play.sh does all of it).

  --fault SERVICE=KIND   makes a service refuse connections (refuse), answer
                         late (late) or drop the connection after the request
                         (drop); SERVICE is one of the names in SERVICES
  --race-frames PATH     the race engine's frame printer (tools/race_sim)
  --race-lead SECONDS    how long after it is first shown the race of the day
                         starts (default 120)
  --message-port N       the client's direct-message port (default 4040)
"""
import argparse
import os
import socketserver
import sys
import threading

import auction_service
import betting_service
import cup_service
import group_service
import horse_service
import info_service
import lobby_service
import other_race_service
import prerun_service
import race_card_service
import race_day
import stand_in
import standings
import world
from stand_in import FIELD, END

SERVICES = ["login", "info", "lobby", "horse", "group", "prerun", "auction", "cup", "card", "viewer", "racing",
            "bet", "other"]
LOGIN_ID, PASSWORD = "member", "pass1234"

# The ports of the stand-in services started beside the login, by service name.
SERVICE_PORTS = {}


def login_reply():
    m, own = world.MEMBER, standings.member()
    fields = [""] * 248
    # The member as his profile gives him: the group windows read his group and his firsts from here.
    member = [m["number"], m["name"], m["paid"], "7", own["rank"], own["group_no"], own["group"], own["role"],
              world.money_text(), m["coins"], m["silk"], *own["results"], "50"]
    fields[:len(member)] = [str(f) for f in member]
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
            # A service with a server of its own for each racecourse names it by the racecourse.
            fields[block + 2 * k] = str(SERVICE_PORTS.get(f"{service}{r}", SERVICE_PORTS.get(service, 1)))
    fields[241 - 1] = "ようこそ"
    fields[242 - 1] = world.clock_text()
    fields[248 - 1] = str(m["number"])
    return "L01" + FIELD + FIELD.join(fields) + FIELD + END


def horses_reply():
    return stand_in.message("L01A", *world.horse_list())


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        for _ in stand_in.messages(self.request):
            with world.LOCK:
                reply = login_reply() + horses_reply()
            self.request.sendall(reply.encode("cp932", errors="replace"))
            return


def names():
    """Every name the world hands the client, with the kind of name the game checks it as."""
    found = world.names() + [("horse", lot[1]) for lot in auction_service.SUPER_LOTS]
    found += [("horse", auction_service.SUPER_RECORD[1])]
    found += [("owner", name) for name in (auction_service.SUPER_RECORD[20], auction_service.RECORD[0][-1])]
    found += [("horse", row[0]) for row in cup_service.standings_rows()]
    found += [("group", row[3]) for row in cup_service.standings_rows() if row[3]]
    return found


def fault(text):
    service, _, kind = text.partition("=")
    if service not in SERVICES or kind not in ("refuse", "late", "drop"):
        raise argparse.ArgumentTypeError(f"expected SERVICE=refuse|late|drop with SERVICE one of {SERVICES}")
    return service, kind


def start_world(port=0):
    """Starts every service in the background; returns the login port."""
    for service in (auction_service, lobby_service, betting_service, horse_service, group_service, info_service,
                    prerun_service, race_card_service, cup_service, other_race_service):
        SERVICE_PORTS.update(service.start())
    return stand_in.start("login", Handler, port)["login"]


def main():
    parser = argparse.ArgumentParser(description="The stand-in game world.")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--fault", type=fault, action="append", default=[])
    parser.add_argument("--race-frames", default=world.RACE_FRAMES)
    parser.add_argument("--race-lead", type=int, default=race_day.LEAD)
    parser.add_argument("--names", action="store_true", help="print every name of the world and end")
    parser.add_argument("--message-port", type=int,
                        default=int(os.environ.get("MARVANE_MESSAGE_PORT", "") or lobby_service.MESSAGE_PORT))
    args = parser.parse_args()
    if args.names:
        for kind, name in names():
            print(f"{kind}\t{name}")
        return
    world.FAULTS.update(args.fault)
    world.RACE_FRAMES = args.race_frames
    race_day.LEAD = max(0, args.race_lead)
    lobby_service.MESSAGE_PORT = args.message_port
    print(start_world(args.port), flush=True)
    # Only the port goes to the standard output: scripts and tests read it as the whole first line.
    print(f"Log in with ID {LOGIN_ID} and password {PASSWORD} (the stand-in takes any).", file=sys.stderr, flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
