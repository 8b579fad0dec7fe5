#!/usr/bin/env python3
"""Serves the browser edition's page folder on this computer, compressed as a web host
would send it: gzip for every file whose type compresses, made once per file version and
kept in memory. Files are read only from inside the folder; the server listens on the
loopback address only.

Usage: serve.py FOLDER [PORT]   (PORT 0: any free port, printed on the first line)
The browser tests import PageServer from here.
"""
import gzip
import http.server
import io
import os
import sys
import threading

COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".json", ".script", ".css", ".svg"}


def _compress(path):
    with open(path, "rb") as f:
        return gzip.compress(f.read(), compresslevel=9, mtime=0)


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }
    compressed = {}  # (path, mtime, size) -> gzip bytes
    lock = threading.Lock()

    def log_message(self, *args):  # quiet: a page load is a handful of requests
        pass

    def end_headers(self):
        # Every load asks whether the file changed, so a rebuilt page is never stale.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")  # the page itself, compressed too
        ext = os.path.splitext(path)[1]
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or ext not in COMPRESSIBLE or not accepts:
            return super().send_head()
        try:
            stat = os.stat(path)
        except OSError:
            return super().send_head()
        if self.headers.get("If-None-Match") == self._etag(stat):
            self.send_response(304)
            self.send_header("ETag", self._etag(stat))
            self.end_headers()
            return None
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            body = self.compressed.get(key)
            if body is None:
                body = self.compressed[key] = _compress(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", self._etag(stat))
        self.end_headers()
        return io.BytesIO(body)

    @staticmethod
    def _etag(stat):
        return '"%x-%x"' % (stat.st_mtime_ns, stat.st_size)


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that stops a download it no longer needs is not an error of ours.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


class PageServer:
    """The page folder served on 127.0.0.1 in a thread of this process."""

    def __init__(self, folder, port=0):
        self.folder = os.path.abspath(folder)
        handler = lambda *a, **k: _Handler(*a, directory=self.folder, **k)  # noqa: E731
        self.httpd = _Server(("127.0.0.1", port), handler)
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        # Compressed before the first visitor, as a host keeps its files compressed: a
        # first load is not held up by the compressing.
        for root, _, names in os.walk(self.folder):
            for name in names:
                path = os.path.join(root, name)
                if os.path.splitext(name)[1] in COMPRESSIBLE:
                    stat = os.stat(path)
                    _Handler.compressed[(path, stat.st_mtime_ns, stat.st_size)] = _compress(path)
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    with PageServer(folder, port) as server:
        print("web: open %s (Ctrl+C stops)" % server.url, flush=True)
        try:
            server.thread.join()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
