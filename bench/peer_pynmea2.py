"""Peer parse driver: every line of FILE through pynmea2.parse(line, check=True).

Usage: peer_pynmea2.py FILE. A line that pynmea2 rejects ends the run with status 1.
"""
import sys

import pynmea2


def main():
    lines = 0
    with open(sys.argv[1], "r", encoding="ascii", newline="") as f:
        for line in f:
            lines += 1
            try:
                pynmea2.parse(line.rstrip("\r\n"), check=True)
            except pynmea2.ParseError as e:
                print(f"peer_pynmea2: line {lines}: {e}", file=sys.stderr)
                return 1
    print(f"lines {lines}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
