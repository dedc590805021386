#!/usr/bin/env python3
"""navtap-ais against gpsd's gpsdecode: the JSON of each message, member by member.

    ais_gpsd_compare.py NAVTAP_AIS FILE...

Runs `navtap-ais [-u] FILE` and `gpsdecode [-u] --split24 < FILE` on each file, scaled and
unscaled, pairs their AIS objects by order and (type, mmsi, part), and compares every member as
written (numbers as text: 36.910000 is not 36.91). The differences decided on are in KNOWN below,
each with its reason; they are counted, not failed. A type 6 or 8 message whose application gpsd
decodes and navtap keeps as bits ("data") is compared on the members both write, and its
application counted apart. Exit status 1 when any other difference is found.
"""

import collections
import json
import os
import subprocess
import sys

# The types navtap decodes and writes: all of AIS's.
DECODED = set(range(1, 28))

# How far ahead a message may be looked for in the other program's output before it counts as
# missing there (a message one side drops shifts the other's order by one).
LOOKAHEAD = 8


def turn_sign_dropped(types, name, ours, theirs):
    """gpsd writes a left turn's rate without its minus sign; navtap keeps it, as the rate of
    turn is negative to port."""
    return name == "turn" and ours is not None and theirs is not None and ours.startswith("-") \
        and ours[1:] == theirs


def tendency_words_swapped(types, name, ours, theirs):
    """gpsd reads FI 31's tendency 1 as increasing and 2 as decreasing; navtap as the table of
    the circular has it, 1 decreasing and 2 increasing."""
    return {ours, theirs} == {"increasing", "decreasing"}


def load_words_swapped(types, name, ours, theirs):
    """gpsd calls DAC 200 FI 10's load status 1 "Unloaded" and 2 "Loaded"; navtap reads 1 as
    loaded and 2 as unloaded."""
    return {ours, theirs} == {"Loaded", "Unloaded"}


def water_level_wrapped(types, name, ours, theirs):
    """Below 0 m (raw under 1000) gpsd computes FI 31's water level in unsigned arithmetic and
    prints 42949672.9 or so; navtap writes the level, -0.1 for raw 995."""
    try:
        return float(theirs) > 4e7 and float(ours) < 0
    except (TypeError, ValueError):
        return False


def radio_not_read(types, name, ours, theirs):
    """gpsd writes 0 for a type 26's radio status; navtap reads it from the last 20 bits."""
    return theirs == "0"


def slot_data_shifted(types, name, ours, theirs):
    """An addressed type 25 or 26 has 2 spare bits after the destination MMSI, which navtap
    skips and gpsd reads as the first of the data (and, structured, of its app_id); a type 26's
    data ends before its radio status, its last byte padded with zeros, where gpsd fills that
    byte with the bits that follow."""
    return ours is not None and theirs is not None


def third_acknowledgement(types, name, ours, theirs):
    """A type 7 of 124 or 128 bits has two whole entries; gpsd reads a third MMSI past them."""
    return ours == "0"


# (member, types or None for all, kind, reason). kind "gpsd only": gpsd writes a member navtap
# does not; "navtap only" the other way round; or a test of the two values.
KNOWN = [
    ("shipname", {24}, "gpsd only",
     "gpsd writes part B joined with the name of the part A before it; navtap writes each "
     "part as it is"),
    ("part", {24}, "navtap only",
     "gpsd writes part B joined with the name of the part A before it, without \"part\""),
    ("turn", {1, 2, 3}, turn_sign_dropped,
     "gpsd drops the minus sign of a left turn's rate; navtap keeps it"),
    ("pressuretend", {8}, tendency_words_swapped,
     "FI 31 tendency: gpsd's words for 1 and 2 swapped; navtap: 1 decreasing, 2 increasing"),
    ("leveltrend", {8}, tendency_words_swapped,
     "FI 31 tendency: gpsd's words for 1 and 2 swapped; navtap: 1 decreasing, 2 increasing"),
    ("loaded_text", {8}, load_words_swapped,
     "DAC 200 FI 10 load status: gpsd says 1 is unloaded; navtap reads 1 as loaded"),
    ("waterlevel", {8}, water_level_wrapped,
     "FI 31 water level below 0 m: gpsd wraps it in unsigned arithmetic (42949672.9); navtap "
     "writes the level"),
    ("radio", {26}, radio_not_read,
     "type 26 radio status: gpsd writes 0, navtap reads the last 20 bits"),
    ("data", {25, 26}, slot_data_shifted,
     "types 25/26 data: navtap skips the 2 spare bits after an addressed destination and pads "
     "the last byte of a type 26's data with zeros; gpsd does neither"),
    ("app_id", {25, 26}, slot_data_shifted,
     "types 25/26 addressed and structured: gpsd reads the app_id 2 bits early (the spare "
     "bits after the destination)"),
    ("mmsi3", {7, 13}, third_acknowledgement,
     "a type 7 or 13 of 124 or 128 bits has 2 whole entries; gpsd reads a third past them"),
]

# Members of a type 6 or 8 that belong to its application header, which both write whatever
# the application; the others of an application gpsd decodes and navtap keeps as bits are
# counted apart.
APPLICATION_HEADER = {"class", "device", "type", "repeat", "mmsi", "scaled", "seqno",
                      "dest_mmsi", "retransmit", "dac", "fid"}
KEPT_AS_BITS = "application gpsd decodes, navtap keeps as bits"
DECODED_BY_NAVTAP = ("application navtap decodes, gpsd keeps as bits (DAC 200 FI 10 longer "
                     "than its 168 bits, or with a hazard code of 6 or 7)")

# Messages that only gpsd writes, by file, type and MMSI, each with its reason.
KNOWN_ONLY_GPSD = {
    ("sample.aivdm", 1, "244740981"):
        "a type 1 message of 163 bits: gpsd reads its radio status past the end; navtap "
        "refuses it as shorter than the type's 168 (short_message)",
    ("sample.aivdm", 21, "4000003"):
        "its two lines end in the characters \\x0d\\x0a written out after the checksum, which "
        "navtap's parser refuses as a tag block's backslash (tag_block_no_checksum_separator)",
}

def objects(text, counts, failures, side):
    out = []
    for line in text.splitlines():
        if not line.strip():
            continue
        try:
            obj = json.loads(line, parse_float=str, parse_int=str)
        except json.JSONDecodeError:
            counts[side + " lines not JSON"] += 1
            failures.append("%s writes a line that is not JSON: %s" % (side, line))
            continue
        if obj.get("class") != "AIS":
            continue
        out.append(obj)
    return out


def key(obj):
    # Once it has both parts of a type 24, gpsd writes them joined, without "part", in place of
    # part B.
    part = obj.get("part") or ("B" if obj.get("type") == "24" else None)
    return (obj.get("type"), obj.get("mmsi"), part)


def same(ours, theirs):
    return all(ours.get(n) == theirs.get(n) for n in set(ours) | set(theirs) if n != "device")


def known_difference(name, mtype, ours, theirs):
    for member, types, kind, reason in KNOWN:
        if member != name or (types is not None and mtype not in types):
            continue
        if kind == "gpsd only" and ours is None and theirs is not None:
            return reason
        if kind == "navtap only" and ours is not None and theirs is None:
            return reason
        if callable(kind) and kind(types, name, ours, theirs):
            return reason
    return None


def application_apart(ours, theirs, counts):
    """For a type 6 or 8 whose application one side decodes and the other keeps as bits: the
    members of the application header only, the rest counted apart."""
    mtype = int(theirs["type"])
    if mtype not in (6, 8) or ("data" in ours) == ("data" in theirs):
        return ours, theirs
    reason = KEPT_AS_BITS if "data" in ours else DECODED_BY_NAVTAP
    counts["known: type %d DAC %s FI %s: %s" % (mtype, theirs.get("dac"), theirs.get("fid"),
                                                reason)] += 1
    keep = lambda obj: {n: v for n, v in obj.items() if n in APPLICATION_HEADER}
    return keep(ours), keep(theirs)


def compare_members(ours, theirs, where, counts, failures):
    mtype = int(theirs["type"])
    ours, theirs = application_apart(ours, theirs, counts)
    ours_names = [n for n in ours if n != "device"]
    theirs_names = [n for n in theirs if n != "device"]
    for name in dict.fromkeys(theirs_names + ours_names):
        a = ours.get(name)
        b = theirs.get(name)
        a_text = None if a is None else json.dumps(a) if not isinstance(a, str) else a
        b_text = None if b is None else json.dumps(b) if not isinstance(b, str) else b
        if a_text == b_text:
            counts["members equal"] += 1
            continue
        reason = known_difference(name, mtype, a_text, b_text)
        if reason:
            counts["known: type %d %s: %s" % (mtype, name, reason)] += 1
            continue
        counts["members different"] += 1
        failures.append("%s type %d mmsi %s: %s: navtap %s, gpsd %s"
                        % (where, mtype, theirs.get("mmsi"), name, a_text, b_text))
    # The order of the members both write, as gpsd writes them.
    common = [n for n in theirs_names if n in ours]
    if [n for n in ours_names if n in theirs] != common:
        counts["member order different"] += 1
        failures.append("%s type %d mmsi %s: member order: navtap %s, gpsd %s"
                        % (where, mtype, theirs.get("mmsi"), ours_names, theirs_names))


def compare_file(navtap, path, unscaled, counts, failures):
    flags = ["-u"] if unscaled else []
    with open(path, "rb") as f:
        gpsd = subprocess.run(["gpsdecode", *flags, "--split24"], stdin=f,
                              capture_output=True, check=False)
    ours_run = subprocess.run([navtap, *flags, path], capture_output=True, check=False)
    if ours_run.returncode not in (0, 1):
        failures.append("%s: navtap-ais exit status %d: %s"
                        % (path, ours_run.returncode, ours_run.stderr.decode(errors="replace")))
        return
    ours = objects(ours_run.stdout.decode(errors="replace"), counts, failures, "navtap")
    theirs = objects(gpsd.stdout.decode(errors="replace"), counts, failures, "gpsd")
    where = "%s%s" % (path, " (-u)" if unscaled else "")
    i = 0
    for n, obj in enumerate(theirs):
        mtype = int(obj["type"])
        if mtype not in DECODED:
            counts["not compared: type %d (not decoded by navtap yet)" % mtype] += 1
            continue
        found = None
        for j in range(i, min(i + LOOKAHEAD, len(ours))):
            if key(ours[j]) == key(obj):
                found = j
                break
        # A message that gpsd writes and navtap refuses may have a twin that both write next
        # (the same sentence sent again): the twin is navtap's match.
        if found is not None and not same(ours[found], obj) and any(
                key(o) == key(obj) and same(ours[found], o) for o in theirs[n + 1:n + LOOKAHEAD]):
            found = None
        if found is None:
            known = KNOWN_ONLY_GPSD.get((os.path.basename(path), mtype, obj.get("mmsi")))
            if known:
                counts["known: only gpsd: type %d: %s" % (mtype, known)] += 1
                continue
            counts["only gpsd: type %d" % mtype] += 1
            failures.append("%s: type %d mmsi %s: only gpsd writes it"
                            % (where, mtype, obj.get("mmsi")))
            continue
        for skipped in ours[i:found]:
            counts["only navtap: type %s" % skipped["type"]] += 1
            failures.append("%s: type %s mmsi %s: only navtap writes it"
                            % (where, skipped["type"], skipped.get("mmsi")))
        counts["messages compared"] += 1
        compare_members(ours[found], obj, where, counts, failures)
        i = found + 1
    for skipped in ours[i:]:
        counts["only navtap: type %s" % skipped["type"]] += 1
        failures.append("%s: type %s mmsi %s: only navtap writes it"
                        % (where, skipped["type"], skipped.get("mmsi")))


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    navtap, files = argv[1], argv[2:]
    failures = []
    total = collections.Counter()
    for path in files:
        for unscaled in (False, True):
            counts = collections.Counter()
            compare_file(navtap, path, unscaled, counts, failures)
            total.update(counts)
            print("%s%s: %d messages compared, %d members equal, %d different, %d known"
                  % (path, " (-u)" if unscaled else "", counts["messages compared"],
                     counts["members equal"], counts["members different"],
                     sum(v for k, v in counts.items() if k.startswith("known"))))
    print("totals:")
    for name, count in sorted(total.items()):
        print("  %s: %d" % (name, count))
    for line in failures[:200]:
        print("DIFFERENT " + line)
    if len(failures) > 200:
        print("... and %d more" % (len(failures) - 200))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
