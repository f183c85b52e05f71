#!/usr/bin/env python3
"""Serves the browser build's site (build-web/site) over HTTP.

usage: serve-web.py SITE [--port N] [--host ADDR]
"""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        # A new build must reach the player on the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build's site.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.site)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as error:
        sys.exit(f"serve-web: cannot listen on {args.host}:{args.port}: {error.strerror}")
    shown = args.host
    if args.host in ("0.0.0.0", "::"):
        shown = socket.gethostbyname(socket.gethostname())
    print(f"Dusk Kitchen is served at http://{shown}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
