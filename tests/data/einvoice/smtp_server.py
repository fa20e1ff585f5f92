#!/usr/bin/python3
# A small SMTP server for the mail tests: TLS from the first byte (smtps) or STARTTLS, login
# required, every accepted message saved as <n>.eml with its envelope in <n>.env.
# Prints "PORT <n>" once it listens; ends when its standard input closes.
import argparse
import asyncio
import os
import socket
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Saver:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%03d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".env", "w") as f:
            f.write("FROM %s\n" % envelope.mail_from)
            for r in envelope.rcpt_tos:
                f.write("TO %s\n" % r)
        return "250 Message accepted"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--mode", choices=["implicit", "starttls"], required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--out", required=True)
    a = p.parse_args()

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(a.cert, a.key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == a.user \
            and auth_data.password.decode() == a.password
        return AuthResult(success=ok, handled=False)

    saver = Saver(a.out)

    def factory():
        kwargs = dict(authenticator=authenticate, auth_required=True, hostname="localhost")
        if a.mode == "starttls":
            return SMTP(saver, require_starttls=True, tls_context=context, **kwargs)
        return SMTP(saver, auth_require_tls=False, **kwargs)

    loop = asyncio.new_event_loop()
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("127.0.0.1", 0))
    sock.listen(8)
    server = loop.run_until_complete(
        loop.create_server(factory, sock=sock, ssl=context if a.mode == "implicit" else None))
    print("PORT %d" % sock.getsockname()[1], flush=True)

    async def wait_for_stdin_close():
        await loop.run_in_executor(None, sys.stdin.read)

    loop.run_until_complete(wait_for_stdin_close())
    server.close()


if __name__ == "__main__":
    main()
