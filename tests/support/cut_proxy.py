#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
"""A proxy on a unix socket in front of a print server's socket that fails the way a dying server or
network does.

usage: cut_proxy.py LISTEN TARGET MODE [BYTES]
  close BYTES   each connection is closed, both ways, once BYTES of requests have gone through it
  silent BYTES  each connection stops forwarding, both ways, once BYTES of requests have gone
                through it, and stays open
  first         the first connection goes through whole; later ones are taken and never answered
  garbage       every request is answered with a line that is not HTTP, as by another kind of server
Writes "ready" to standard output once it listens; runs until it is killed.
"""
import os
import socket
import sys
import threading


def pump(source, sink, limit, on_limit, stopped):
    """Forwards source to sink until either ends or limit bytes have gone through."""
    sent = 0
    try:
        while True:
            data = source.recv(65536)
            if stopped.is_set():
                return  # cut: whatever comes now is dropped
            if not data:
                break
            if limit is not None and sent + len(data) >= limit:
                sink.sendall(data[: limit - sent])
                on_limit()
                return
            sink.sendall(data)
            sent += len(data)
    except OSError:
        if stopped.is_set():
            return
    for s in (source, sink):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def serve(client, target, mode, limit, index, held):
    if mode == "first" and index > 0:
        held.append(client)  # taken, never read, never answered
        return
    if mode == "garbage":
        while client.recv(65536):
            client.sendall(b"SSH-2.0-OpenSSH_9.2\r\n")
        client.close()
        return
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.connect(target)
    stopped = threading.Event()

    def cut():
        if mode == "close":
            stopped.set()
            for s in (client, server):
                s.shutdown(socket.SHUT_RDWR)
        else:
            stopped.set()  # nothing more goes either way; both stay open
            held.extend((client, server))
            threading.Event().wait()

    request_limit = limit if mode in ("close", "silent") else None
    threading.Thread(target=pump, args=(server, client, None, None, stopped), daemon=True).start()
    pump(client, server, request_limit, cut, stopped)


def main():
    listen, target, mode = sys.argv[1:4]
    limit = int(sys.argv[4]) if len(sys.argv) > 4 else None
    if mode not in ("close", "silent", "first", "garbage") or (mode in ("close", "silent") and limit is None):
        sys.exit(__doc__)
    if os.path.exists(listen):
        os.unlink(listen)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(listen)
    listener.listen(16)
    print("ready", flush=True)
    held = []
    index = 0
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client, target, mode, limit, index, held), daemon=True).start()
        index += 1


if __name__ == "__main__":
    main()
