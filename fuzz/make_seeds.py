#!/usr/bin/env python3
"""Writes the fuzz seed corpora: fuzz/corpus/parser (one line per file) and fuzz/corpus/intake
(receiver streams). Run from anywhere; rewrites both directories.

Parser seeds are the sentence literals of the test tables (tests/*_test.cpp, sealed("...") ones
with their checksum added). Intake seeds are a generated GNSS receiver stream, cut into a few
shapes (CR LF, LF only, starting mid-sentence, with tag blocks, ending without LF), each followed
by a short trailer: fuzz_intake reads its choices from the back of the input, so the trailer picks
the ending and the buffer size.
"""
import hashlib
import os
import re
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PARSER = os.path.join(ROOT, "fuzz", "corpus", "parser")
INTAKE = os.path.join(ROOT, "fuzz", "corpus", "intake")


def checksum(body: bytes) -> bytes:
    s = 0
    for b in body:
        s ^= b
    return b"%02X" % s


def sealed(sentence: bytes) -> bytes:
    return sentence + b"*" + checksum(sentence[1:])


def unescape(literal: str) -> bytes:
    """A C++ string literal's body as bytes (the escapes the tests use)."""
    out = bytearray()
    i = 0
    while i < len(literal):
        c = literal[i]
        if c != "\\":
            out += c.encode()
            i += 1
            continue
        n = literal[i + 1]
        simple = {"n": b"\n", "r": b"\r", "t": b"\t", "v": b"\v", "f": b"\f", "0": b"\0",
                  "\\": b"\\", '"': b'"', "'": b"'"}
        if n == "x":
            m = re.match(r"[0-9a-fA-F]+", literal[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif n == "u":
            out += chr(int(literal[i + 2:i + 6], 16)).encode()
            i += 6
        else:
            out += simple.get(n, n.encode())
            i += 2
    return bytes(out)


def parser_seeds():
    seeds = set()
    literal = r'"((?:[^"\\]|\\.)*)"'
    for name in sorted(os.listdir(os.path.join(ROOT, "tests"))):
        if not name.endswith("_test.cpp"):
            continue
        text = open(os.path.join(ROOT, "tests", name), encoding="utf-8").read()
        for m in re.finditer(r"sealed\(\s*" + literal + r"\s*\)", text):
            seeds.add(sealed(unescape(m.group(1))))
        for m in re.finditer(literal, text):
            body = unescape(m.group(1))
            if body[:1] in (b"$", b"!", b"\\") and b"\n" not in body:
                seeds.add(body)
    return sorted(s for s in seeds if len(s) <= 4096)


def receiver(seconds: int) -> list:
    """Lines of a 1 Hz receiver: GGA, GSA, GSV, RMC, VTG, GLL, ZDA, now and then a TXT."""
    lines = []
    for t in range(seconds):
        hh, mm, ss = 12, 35 + (19 + t) // 60, (19 + t) % 60
        time = b"%02d%02d%02d.00" % (hh, mm, ss)
        lat = b"4807.%03d" % (38 + t)
        lon = b"01131.%03d" % (t * 7 % 1000)
        lines.append(sealed(b"$GPGGA," + time + b"," + lat + b",N," + lon +
                            b",E,1,08,0.9,545.4,M,46.9,M,,"))
        lines.append(sealed(b"$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"))
        for i, sats in enumerate([b"01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45",
                                  b"15,35,211,43,17,10,042,30,18,05,102,,21,62,159,47",
                                  b"22,09,311,22"]):
            lines.append(sealed(b"$GPGSV,3,%d,11," % (i + 1) + sats))
        lines.append(sealed(b"$GPRMC," + time + b",A," + lat + b",N," + lon +
                            b",E,022.4,084.4,230394,003.1,W,A"))
        lines.append(sealed(b"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"))
        lines.append(sealed(b"$GPGLL," + lat + b",N," + lon + b",E," + time + b",A,A"))
        lines.append(sealed(b"$GPZDA," + time + b",23,03,1994,00,00"))
        if t % 4 == 0:
            lines.append(sealed(b"$GPTXT,01,01,02,ANTENNA OK"))
    return lines


def tag(line: bytes, n: int) -> bytes:
    content = b"s:r003,c:%d,n:%d" % (1700000000 + n, n)
    return b"\\" + content + b"*" + checksum(content) + b"\\" + line


def intake_seeds():
    lines = receiver(8)
    crlf = b"".join(l + b"\r\n" for l in lines)
    lf = b"".join(l + b"\n" for l in lines)
    tagged = b"".join(tag(l, i) + b"\r\n" for i, l in enumerate(lines[:30]))
    mixed = (b"7.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n" + crlf[:2000] +
             b"\r\n\n\r\r\n" + lines[0] + b"\r\r\n" + lines[1][:30])
    big = sealed(b"$GPTXT,01,01,02," + b"x" * 300)
    # Trailers, read back to front: the ending (0 read error, 1 error with the last bytes,
    # 2 end of stream, 3 silence), then the buffer flag (odd: 65536 bytes; even: the next two
    # bytes choose 1 to 300 bytes).
    endings = {b"err": b"\x00", b"errbytes": b"\x01", b"eos": b"\x02", b"silent": b"\x03"}
    full = b"\x01"
    seeds = {}
    for name, stream in ((b"crlf", crlf), (b"lf", lf), (b"tagged", tagged), (b"mixed", mixed)):
        for ending, code in endings.items():
            seeds[name + b"-" + ending] = stream + full + code
    seeds[b"short-buffer"] = crlf[:3000] + b"\x00\x50\x00\x02"
    seeds[b"too-long"] = (big + b"\r\n") * 3 + b"\x00\x20\x00\x02"
    seeds[b"one-line"] = lines[0] + b"\r\n" + full + b"\x02"
    return seeds


def write(directory, blobs):
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)
    for blob in blobs:
        name = hashlib.sha1(blob).hexdigest()
        with open(os.path.join(directory, name), "wb") as f:
            f.write(blob)


def main():
    write(PARSER, parser_seeds() + receiver(1))
    write(INTAKE, intake_seeds().values())
    for d in (PARSER, INTAKE):
        files = os.listdir(d)
        size = sum(os.path.getsize(os.path.join(d, f)) for f in files)
        print(f"{os.path.relpath(d, ROOT)}: {len(files)} files, {size} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
