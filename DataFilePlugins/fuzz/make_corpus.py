#!/usr/bin/env python3
"""Writes the seed descriptors of fuzz_inifile into fuzz/corpus/fuzz_inifile: descriptors as the writers
put them (binary and text data, computed and scaled channels, texts in code page 1251 with the byte it
lacks, an empty channel Name, continued and repeated sections), and the hostile forms the reader must bound:
ExtraBytes of 64 GiB and of just one record's bound over a large sparse data file, 2,000 channel sections,
and a data file that is a FIFO. The data files are the fuzz target's own (data.bin, small.bin, text.dat,
fifo)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "fuzz_inifile")

SEEDS = {
    "binary.dsk": b"[File]\nName=small.bin\nFormat=SHORT\nStartOffset=4\nExtraBytes=2\n"
                  b"[Exp]\nExpNum=\xcf\x98\nCycle=1\nStep=0.5\nOffset=10\nArgName=t\n"
                  b"[Chans]\nChan=a\nChan=b\n[a]\nName=\nColor=FF0000\nHide=true\n"
                  b"[b]\nFormat=FLOAT\nFormula=valc(this) * 0.5\n[Compute]\nC=sum\n[sum]\nFormula=valm(a) + valm(b)\n",
    "text.dsk": b"[File]\nName=text.dat\nFormat=ASCII\n[Exp]\nArg=t\nDate=2024-03-05\nTime=14:30:15\n"
                b"[Chans]\nChan=t\nChan=a\nChan=b\n[t]\nName=Time\nUnit=s\n",
    "continued.dsk": b"; comment\r\n  [ File ]  trailing\r\n\tName = \"small.bin\" \rFormat=CHAR\n"
                     b"[Exp]\nDescription=first\\\nsecond\n[Chans]\nChan=x\n[File]\nLength=3\n[x]\nName=X\n",
    "extra_bytes_64_gib.dsk": b"[File]\nName=data.bin\nFormat=DOUBLE\nExtraBytes=68719476736\n[Chans]\nC=a\n",
    "extra_bytes_at_the_bound.dsk": b"[File]\nName=data.bin\nFormat=DOUBLE\nExtraBytes=16777208\n[Chans]\nC=a\n",
    "fifo.dsk": b"[File]\nName=fifo\nFormat=DOUBLE\n[Chans]\nC=a\n",
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as seed:
            seed.write(text)
    sections = [b"[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\n"]
    sections += [b"C=c%d\n" % i for i in range(2000)]
    sections += [b"[c%d]\nName=channel %d\nUnit=V\n" % (i, i) for i in range(2000)]
    with open(os.path.join(OUT, "sections_2000.dsk"), "wb") as seed:
        seed.write(b"".join(sections))
    return 0


if __name__ == "__main__":
    sys.exit(main())
