"""A real FTP server on 127.0.0.1 for the launcher tests.

Serves --root to one user on an ephemeral port and prints "PORT <n>" once it
listens. --cut NAME=BYTES closes the data connection of every download of a
file called NAME after BYTES bytes, the way a dropped line does; --stall
NAME=BYTES stops sending after BYTES bytes and keeps the connection open;
--trickle NAME sends one byte a tenth of a second, never quite slow enough
for a low-speed limit of one byte a second. Every SIZE
and RETR is printed as "<command> <file name>", so tests can count tries.
"""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cut", action="append", default=[])
    parser.add_argument("--stall", action="append", default=[])
    parser.add_argument("--trickle", action="append", default=[])
    args = parser.parse_args()

    def limits(options):
        return {name: int(count) for name, _, count in (option.rpartition("=") for option in options)}

    cuts = limits(args.cut)
    stalls = limits(args.stall)
    trickles = set(args.trickle)

    class CuttingDTPHandler(DTPHandler):
        def send(self, data):
            name = os.path.basename(getattr(self.file_obj, "name", "") or "")
            if name in trickles:
                sent = super().send(data[:1])
                self.modify_ioloop_events(self.ioloop.READ)  # quiet until the next tenth of a second
                self.ioloop.call_later(0.1, self.modify_ioloop_events, self.ioloop.WRITE)
                return sent
            if name in stalls:
                left = stalls[name] - self.tot_bytes_sent
                if left > 0:
                    return super().send(data[:left])
                self.modify_ioloop_events(self.ioloop.READ)  # no more writes: the line goes quiet
                return 0
            if name not in cuts:
                return super().send(data)
            left = cuts[name] - self.tot_bytes_sent
            sent = super().send(data[:max(left, 0)]) if left > 0 else 0
            if self.tot_bytes_sent >= cuts[name]:
                self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
                self.close()
            return sent

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    class Handler(FTPHandler):
        def ftp_SIZE(self, path):
            print("SIZE %s" % os.path.basename(path), flush=True)
            return super().ftp_SIZE(path)

        def ftp_RETR(self, file):
            print("RETR %s" % os.path.basename(file), flush=True)
            return super().ftp_RETR(file)

    Handler.authorizer = authorizer
    Handler.dtp_handler = CuttingDTPHandler
    Handler.use_sendfile = False
    Handler.auth_failed_timeout = 0.1
    Handler.permit_foreign_addresses = False

    logging.basicConfig(level=logging.ERROR)
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
