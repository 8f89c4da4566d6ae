#!/usr/bin/env python3
"""Serves build-web/ as a static host should serve the page.

Every answer carries Cache-Control: no-cache and an ETag, so that a browser
asks again each time (and gets 304 when nothing changed): the files' names do
not change between builds, and a file kept fresh by its age alone would keep
an old build. Text and WebAssembly go gzip-compressed to a browser that takes
it. Nothing but GET and HEAD of files in the folder is answered.

    serve_page.py FOLDER PORT
"""
import gzip
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.css': 'text/css; charset=utf-8',
    '.svg': 'image/svg+xml', '.json': 'application/json',
}
COMPRESSED = {'.html', '.js', '.wasm', '.webmanifest', '.css', '.svg', '.json'}


class PageHandler(http.server.BaseHTTPRequestHandler):
    folder = '.'
    cache = {}  # path -> (mtime, size, etag, bytes, gzipped bytes)

    def file_for(self):
        path = urllib.parse.unquote(self.path.split('?', 1)[0].split('#', 1)[0])
        parts = [p for p in path.split('/') if p not in ('', '.')]
        if '..' in parts or any('\\' in p or '\0' in p for p in parts):
            return None
        full = os.path.join(self.folder, *parts)
        if os.path.isdir(full):
            full = os.path.join(full, 'index.html')
        return full if os.path.isfile(full) else None

    def entry(self, full):
        stat = os.stat(full)
        kept = self.cache.get(full)
        if kept and kept[0] == stat.st_mtime_ns and kept[1] == stat.st_size:
            return kept
        with open(full, 'rb') as f:
            data = f.read()
        packed = gzip.compress(data, 9) if os.path.splitext(full)[1] in COMPRESSED else None
        kept = (stat.st_mtime_ns, stat.st_size, '"%s"' % hashlib.sha256(data).hexdigest()[:32], data, packed)
        self.cache[full] = kept
        return kept

    def answer(self, with_body):
        full = self.file_for()
        if full is None:
            self.send_error(404)
            return
        _, _, etag, data, packed = self.entry(full)
        gzipped = packed is not None and 'gzip' in self.headers.get('Accept-Encoding', '')
        body = packed if gzipped else data
        if gzipped:
            etag = etag[:-1] + '-gzip"'
        status = 304 if self.headers.get('If-None-Match') == etag else 200
        self.send_response(status)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(full)[1], 'application/octet-stream'))
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('ETag', etag)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('X-Content-Type-Options', 'nosniff')
        if gzipped:
            self.send_header('Content-Encoding', 'gzip')
        if status == 304:
            self.end_headers()
            return
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: serve_page.py FOLDER PORT')
    PageHandler.folder = os.path.abspath(sys.argv[1])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[2])), PageHandler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
