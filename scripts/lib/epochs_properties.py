"""What examples/epochs prints for a capture, held against the capture itself.

    python3 epochs_properties.py CAPTURE EPOCHS_JSONL EPOCHS_STDERR

Every line must be one JSON object; no epoch time may come twice in a row unless the second is a
revision; no sky may hold one system, signal and number twice; a capture whose UTC time never goes
back may have no strays; and for quectelLC79D, every satellite its GSV sentences list in a second
must be in the sky of that second's epoch. Each failure names the capture, the line of the epochs
output and what is wrong; the status is 1 when any failed.
"""

import json
import os
import re
import sys

HALF_DAY = 12 * 3600

# The systems whose satellites a talker's GSV numbers; GP and GN number several in one range.
TALKER_SYSTEMS = {
    "GP": None,
    "GN": None,
    "GL": "GLONASS",
    "GA": "Galileo",
    "GB": "BeiDou",
    "BD": "BeiDou",
    "GQ": "QZSS",
    "QZ": "QZSS",
    "GI": "NavIC",
}


def sentences(capture):
    """(line number, talker, type, fields) of each $ sentence of the capture."""
    with open(capture, encoding="latin-1") as f:
        for n, line in enumerate(f, 1):
            start = line.find("$")
            if start < 0:
                continue
            body = line[start + 1 :].rstrip("\r\n")
            star = body.rfind("*")
            if star >= 0:
                body = body[:star]
            fields = body.split(",")
            address = fields[0]
            if len(address) != 5 or address.startswith("P"):
                continue
            yield n, address[:2], address[2:], fields


def seconds_of_day(text):
    """hhmmss[.s...] as seconds of the day, or None for an empty or malformed time."""
    m = re.fullmatch(r"(\d\d)(\d\d)(\d\d)(\.\d*)?", text)
    if not m:
        return None
    h, mi, s = int(m[1]), int(m[2]), int(m[3])
    if h > 23 or mi > 59 or s > 60:
        return None
    return h * 3600 + mi * 60 + s + (float("0" + m[4]) if m[4] and len(m[4]) > 1 else 0)


def printed_time(text):
    """hhmmss[.s...] as examples/epochs prints it: HH:MM:SS.hh, the hundredths cut."""
    whole, _, fraction = text.partition(".")
    return f"{whole[0:2]}:{whole[2:4]}:{whole[4:6]}.{(fraction + '00')[:2]}"


def time_goes_back(capture):
    """The capture lines of the first step back of its UTC time, or None if it never goes back."""
    previous = None
    for n, _, kind, fields in sentences(capture):
        index = {"GGA": 1, "GNS": 1, "RMC": 1, "ZDA": 1, "GLL": 5}.get(kind)
        if index is None or index >= len(fields):
            continue
        t = seconds_of_day(fields[index])
        if t is None:
            continue
        # A step back of more than half a day is the time of day wrapping into the next day.
        if previous is not None and t < previous[1] and previous[1] - t <= HALF_DAY:
            return previous[0], n
        previous = (n, t)
    return None


def gsv_numbers(capture):
    """For each second of the capture (by its $GPGGA): its printed time, and the satellite
    numbers its GSV sentences list, each as (capture line, talker, number)."""
    seconds = []
    for n, talker, kind, fields in sentences(capture):
        if talker == "GP" and kind == "GGA":
            time = fields[1] if len(fields) > 1 else ""
            seconds.append((printed_time(time) if seconds_of_day(time) is not None else None, []))
        elif kind == "GSV" and seconds:
            # Up to four blocks of number, elevation, azimuth and SNR from field 4; a field after
            # the last whole block is the signal identifier, no satellite.
            blocks = min(4, (len(fields) - 4) // 4)
            for index in range(4, 4 + 4 * blocks, 4):
                if fields[index].strip():
                    seconds[-1][1].append((n, talker, fields[index].strip()))
    return seconds


def main():
    capture, output, stderr = sys.argv[1:4]
    name = os.path.basename(capture)
    failures = []

    def fail(where, what):
        failures.append(f"{name}: {where}: {what}")

    epochs = []
    with open(output, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            try:
                epoch = json.loads(line)
            except ValueError as e:
                fail(f"epochs line {n}", f"not JSON: {e}")
                continue
            if not isinstance(epoch, dict):
                fail(f"epochs line {n}", "not a JSON object")
                continue
            epochs.append((n, epoch))

    with open(stderr, encoding="utf-8") as f:
        summary = re.search(r"epochs: (\d+) lines, (\d+) refused, (\d+) strays", f.read())
    if not summary:
        fail("standard error", "no line count, refused count and strays count")
    elif int(summary[3]) != 0:
        back = time_goes_back(capture)
        if back is None:
            fail("standard error", f"{summary[3]} strays, although the capture's time never goes back")
        else:
            print(
                f"epochs: {name}: {summary[3]} strays; its time goes back from capture line"
                f" {back[0]} to line {back[1]}",
                file=sys.stderr,
            )

    previous = None
    for n, epoch in epochs:
        time = epoch.get("time")
        if previous is not None and time is not None and time == previous.get("time"):
            if "revision" not in epoch:
                fail(f"epochs line {n}", f"time {time} again, as on line {n - 1}, without revision")
        seen = {}
        for entry in epoch.get("sky", []):
            key = (entry.get("system"), entry.get("signal"), entry.get("id"))
            if key in seen:
                fail(
                    f"epochs line {n}",
                    f"sky entries {seen[key]} and {len(seen) + 1} are both {key[0]}"
                    f" signal {key[1]} number {key[2]}",
                )
            seen.setdefault(key, len(seen) + 1)
        previous = epoch

    if name == "quectelLC79D.nmea":
        # The epoch of each time: the first printed with it, or the revision that replaced it.
        by_time = {}
        for i, (n, epoch) in enumerate(epochs):
            time = epoch.get("time")
            if time is None:
                continue
            if time not in by_time:
                by_time[time] = (n, epoch)
            elif "revision" in epoch and epochs[i - 1][1].get("time") == time:
                if by_time[time][0] == epochs[i - 1][0]:
                    by_time[time] = (n, epoch)
        satellites = checked = 0
        for time, numbers in gsv_numbers(capture):
            if not numbers:
                continue
            if time is None or time not in by_time:
                fail(f"capture line {numbers[0][0]}", f"no epoch for the second of GGA time {time}")
                continue
            n, epoch = by_time[time]
            checked += 1
            sky = epoch.get("sky", [])
            for line, talker, number in numbers:
                if talker not in TALKER_SYSTEMS or not number.isdigit():
                    continue
                system = TALKER_SYSTEMS[talker]
                satellites += 1
                if not any(
                    s.get("nmea") == int(number) and (system is None or s.get("system") == system)
                    for s in sky
                ):
                    fail(
                        f"epochs line {n}",
                        f"satellite {number} of {talker}GSV (capture line {line}) is not in the sky"
                        f" of epoch {time}",
                    )
        print(
            f"epochs: {name}: {satellites} GSV satellites checked against the skies of {checked}"
            " epochs",
            file=sys.stderr,
        )

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
