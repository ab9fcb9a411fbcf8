"""A loopback web server for the web loading tests.

Serves the folder given as the first argument on 127.0.0.1 and prints its port on the first line.
  /plain/NAME     the file with its Content-Length
  /nolength/NAME  the file without a length, the connection closed at its end
  /chunked/NAME   the file in chunks of 1000 bytes
  /to-ftp         a redirect to an ftp:// address
As a proxy (a request for an absolute address) it answers only with the credentials
user "scanner", password "s3cret"; otherwise 407.
"""
import base64
import http.server
import os
import sys
import urllib.parse

FOLDER = sys.argv[1]
PROXY_CREDENTIALS = "Basic " + base64.b64encode(b"scanner:s3cret").decode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path
        if path.startswith("http://"):
            if self.headers.get("Proxy-Authorization") != PROXY_CREDENTIALS:
                self.send_response(407)
                self.send_header("Proxy-Authenticate", 'Basic realm="proxy"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            path = urllib.parse.urlsplit(path).path
        if path == "/to-ftp":
            self.send_response(302)
            self.send_header("Location", "ftp://127.0.0.1/picture.tif")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        kind, _, name = path.lstrip("/").partition("/")
        file = os.path.join(FOLDER, os.path.basename(name))
        if kind not in ("plain", "nolength", "chunked") or not os.path.isfile(file):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        data = open(file, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if kind == "plain":
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        elif kind == "nolength":
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(data)
            self.close_connection = True
        else:
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for at in range(0, len(data), 1000):
                piece = data[at:at + 1000]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
