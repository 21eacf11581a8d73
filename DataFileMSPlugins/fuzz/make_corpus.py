#!/usr/bin/env python3
"""Writes the seed archives of fuzz_dlms_open into fuzz/corpus/fuzz_dlms_open: sets as the archive writes
them (JSON and XML metas, child streams, computed tags, an argument tag, an old decimal-comma number), and
the hostile forms the opener must bound: one folder named by many streams at every level, more streams
than a set holds, an XML meta nested 5,000 deep, a meta of 64 MiB of blanks, a meta whose stated size lies,
and records of 4 MiB read from their entry."""

import json
import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "fuzz_dlms_open")


def stream_meta(kind="DOUBLE", tags=("a",), argument=None, children=(), extra=None):
    meta = {"Type": kind, "Name": "stream", "BinPath": "data.bin"}
    meta["Tags"] = {str(i + 1): {"Name": name} for i, name in enumerate(tags)}
    meta["Argument"] = argument if argument is not None else {"Start": "0", "Step": "0.001"}
    if children:
        meta["Streams"] = {str(i + 1): {"Path": path} for i, path in enumerate(children)}
    if extra:
        meta.update(extra)
    return json.dumps(meta, indent=2)


def root_meta(children, extra=None):
    meta = {"Name": "Run 1", "Desc": "", "Version": "", "Date": "2020-08-24 10:11:12"}
    if children:
        meta["Streams"] = {str(i + 1): {"Path": path} for i, path in enumerate(children)}
    if extra:
        meta.update(extra)
    return json.dumps(meta, indent=2)


def write(name, entries, level=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(os.path.join(OUT, name), "w", level) as archive:
        for entry, data in entries:
            archive.writestr(entry, data)


def records(fmt, rows):
    return b"".join(struct.pack("<" + fmt, *row) for row in rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    wave = records("ff", [(k * 0.1, k * 0.2) for k in range(100)])
    write("set_json.dskz", [
        ("meta.json", root_meta(["Waveform", "Trend"], {
            "Labels": {"1": {"Text": "start", "Index": "3"}},
            "Tags": {"1": {"Value": "2.5", "Name": "rpm", "Unit": "1/min"}}})),
        ("Waveform/meta.json", stream_meta("FLOAT", ("x", "y"), children=["Child"], extra={
            "Labels": {"1": {"Text": "peak"}},
            "Tags": {"1": {"Name": "x", "Unit": "m/s^2", "Form": "%.3f"},
                     "2": {"Name": "y", "Type": "SHORT", "Tags": {"1": {"Value": "1", "Name": "k"}}},
                     "3": {"Name": "sum", "Type": "COMP", "Formula": "valm(x) + valm(y)"}}})),
        ("Waveform/data.bin", records("fh", [(k * 0.1, k) for k in range(100)])),
        ("Waveform/Child/meta.json", stream_meta("INT16", ("c",))),
        ("Waveform/Child/data.bin", records("h", [(k,) for k in range(10)])),
        ("Trend/meta.json", stream_meta("DOUBLE", ("t", "v"), argument={"Tag": "0"})),
        ("Trend/data.bin", records("dd", [(k * 60.0, k * 1.5) for k in range(10)])),
    ])
    xml_root = ('<?xml version="1.0" encoding="UTF-8"?>\n<meta><entry name="Name">x</entry>'
                '<group name="Streams"><group name="Stream1"><entry name="Path">w</entry></group></group>'
                '</meta>')
    xml_stream = ('<?xml version="1.0" encoding="UTF-8"?>\n<meta><entry name="Type">FLOAT</entry>'
                  '<entry name="BinPath">data.bin</entry><group name="Tags"><group name="1">'
                  '<entry name="Name">a</entry></group></group><group name="Argument">'
                  '<entry name="Step">0,001</entry></group></meta>')
    write("set_xml_old_comma.dskz", [("meta.xml", xml_root), ("w/meta.xml", xml_stream),
                                     ("w/data.bin", wave)])

    entries = [("meta.json", root_meta(["a", "a", "./a", "a/"]))]
    folder = ""
    for depth in range(8):
        folder += "a/"
        entries.append((folder + "meta.json", stream_meta(children=["a", "a", "a"] if depth < 7 else [".", ""])))
        entries.append((folder + "data.bin", bytes(8)))
    write("one_folder_named_again.dskz", entries)

    names = ["s%d" % i for i in range(300)]
    entries = [("meta.json", root_meta(names))]
    for name in names:
        entries += [(name + "/meta.json", stream_meta()), (name + "/data.bin", bytes(8))]
    write("more_streams_than_a_set_holds.dskz", entries)

    deep = "<meta>" + "<group name=\"g\">" * 5000 + "</group>" * 5000 + "</meta>"
    write("xml_nested_deep.dskz", [("meta.xml", deep)])

    write("meta_of_blanks.dskz", [("meta.json", " " * (64 << 20) + "{}")])

    # The stated sizes of the meta entry, in the local header and the central directory, far above what it
    # holds.
    path = os.path.join(OUT, "meta_size_lies.dskz")
    write("meta_size_lies.dskz", [("meta.json", root_meta([])), ("b/meta.json", stream_meta())],
          zipfile.ZIP_STORED)
    data = bytearray(open(path, "rb").read())
    for signature, offset in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
        at = data.find(signature)
        data[at + offset:at + offset + 4] = struct.pack("<I", 0x7FFFFFF0)
    open(path, "wb").write(bytes(data))

    write("records_of_4_mib.dskz", [("meta.json", root_meta(["big"])), ("big/meta.json", stream_meta()),
                                    ("big/data.bin", bytes(4 << 20) + struct.pack("<d", 7.0))])
    return 0


if __name__ == "__main__":
    sys.exit(main())
