#!/usr/bin/env python3
"""Seeded JSON documents for the differential test of our reader, judged by Python's json module.

Prints one case a line: "A <input hex> <canonical hex>" for a text our reader must accept and
write back (compact, keys sorted) as the canonical form, or "R <input hex>" for one it must
refuse. Python's reader (numbers as Decimal) decides, except where our grammar differs on
purpose, and each such case says so below: missing commas, vertical tab and form feed as
whitespace, a NUL ending the text (accepted); NaN and Infinity, lone surrogates, nesting over 512
and powers of ten outside -128..127 (refused); numbers over 38 digits (rounded).
"""
import json
import random
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

CONTEXT = Context(prec=38, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-10**9)


class Refused(Exception):
    pass


def number_text(d):
    rounded = CONTEXT.plus(d)
    if rounded == 0:
        return "0"
    normal = rounded.normalize(CONTEXT)
    if not -128 <= normal.as_tuple().exponent <= 127:
        raise Refused()
    return format(normal, "f")


def string_text(s):
    out = []
    for ch in s:
        if ch == '"':
            out.append('\\"')
        elif ch == "\\":
            out.append("\\\\")
        elif ch in "\b\t\n\f\r":
            out.append({"\b": "\\b", "\t": "\\t", "\n": "\\n", "\f": "\\f", "\r": "\\r"}[ch])
        elif ord(ch) < 0x20:
            out.append("\\u%04x" % ord(ch))
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def canonical(v):
    if v is None:
        return "null"
    if v is True:
        return "true"
    if v is False:
        return "false"
    if isinstance(v, Decimal):
        return number_text(v)
    if isinstance(v, str):
        return string_text(v)
    if isinstance(v, list):
        return "[" + ",".join(canonical(e) for e in v) + "]"
    return "{" + ",".join(string_text(k) + ":" + canonical(v[k]) for k in sorted(v)) + "}"


def python_reads(text):
    def no_constant(name):
        raise ValueError(name)
    return json.loads(text, parse_float=Decimal, parse_int=Decimal, parse_constant=no_constant)


class Generator:
    """The content comes from one random stream and the whitespace from another, so the same
    seed makes the same document whatever whitespace and separators it is written with."""

    def __init__(self, seed, extra_space="", commas=True):
        self.rng = random.Random(seed)
        self.space = random.Random(-1 - seed)
        self.extra = extra_space
        self.commas = commas

    def ws(self):
        return "".join(self.space.choice(" \t\n\r" + self.extra) for _ in range(self.space.randrange(3)))

    def sep(self):
        return self.ws() + "," + self.ws() if self.commas else " "

    def string(self):
        r = self.rng
        pieces = []
        for _ in range(r.randrange(8)):
            kind = r.randrange(7)
            if kind == 0:
                pieces.append("".join(r.choice("abcXYZ019 _-.,:[]{}") for _ in range(r.randrange(1, 6))))
            elif kind == 1:
                pieces.append(r.choice(['\\"', "\\\\", "\\/", "\\b", "\\f", "\\n", "\\r", "\\t"]))
            elif kind == 2:
                cp = r.choice([r.randrange(0x20), r.randrange(0x80, 0xD800), r.randrange(0xE000, 0x10000)])
                pieces.append(("\\u%04x" if r.random() < 0.5 else "\\u%04X") % cp)
            elif kind == 3:
                cp = r.randrange(0x10000, 0x110000) - 0x10000
                pieces.append("\\u%04x\\u%04x" % (0xD800 + (cp >> 10), 0xDC00 + (cp & 0x3FF)))
            else:
                pieces.append(r.choice(["é", "ß", "漢字", "😀", "Ω", "€", "\u2028"]))
        return '"' + "".join(pieces) + '"'

    def number(self):
        r = self.rng
        digits = lambda n: "".join(r.choice("0123456789") for _ in range(n))
        text = r.choice(["", "-"])
        text += r.choice(["0", r.choice("123456789") + digits(r.choice([0, 1, 3, 12, 20, 44]))])
        if r.random() < 0.4:
            text += "." + digits(r.randrange(1, 30))
        if r.random() < 0.4:
            text += r.choice("eE") + r.choice(["", "+", "-"]) + str(r.choice([0, 1, 7, 99, 127, 128, 140, 300]))
        return text

    def value(self, depth):
        r = self.rng
        kind = r.randrange(8 if depth < 5 else 5)
        if kind == 0:
            return self.string()
        if kind == 1:
            return self.number()
        if kind == 2:
            return r.choice(["true", "false", "null"])
        if kind in (3, 4):
            return self.number() if r.random() < 0.5 else self.string()
        if kind in (5, 6):
            return self.array(depth)
        return self.object(depth)

    def joined(self, items):
        return "".join((self.sep() if i else "") + item for i, item in enumerate(items))

    def array(self, depth):
        return "[" + self.joined([self.value(depth + 1) for _ in range(self.rng.randrange(5))]) + self.ws() + "]"

    def object(self, depth):
        members = [self.ws() + self.string() + self.ws() + ":" + self.ws() + self.value(depth + 1)
                   for _ in range(self.rng.randrange(5))]
        return "{" + self.joined(members) + self.ws() + "}"

    def document(self):
        return self.ws() + (self.array(0) if self.rng.random() < 0.5 else self.object(0)) + self.ws()


def emit(verdict, text, canon=None):
    line = verdict + " " + text.encode("utf-8", "surrogatepass").hex()
    if canon is not None:
        line += " " + canon.encode("utf-8").hex()
    print(line)


def judged(text):
    """Python's verdict and our canonical form of a text our grammar shares with Python's."""
    try:
        return canonical(python_reads(text))
    except (ValueError, RecursionError):
        return None
    except Refused:
        return None


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 300
    for seed in range(count):
        text = Generator(seed).document()
        canon = judged(text)
        if canon is None:
            emit("R", text)
            continue
        emit("A", text, canon)
        # The same document again with vertical tabs and form feeds, and without commas.
        emit("A", Generator(seed, extra_space="\v\f").document(), canon)
        emit("A", Generator(seed, commas=False).document(), canon)
        emit("A", text + "\0" + "garbage", canon)
    # Refused on purpose although Python reads them.
    for text in ["[NaN]", "[Infinity]", "[-Infinity]", '["\\ud800"]', '["\\udc00x"]', '["a\\ud83d"]',
                 "[" * 513 + "]" * 513, "[1e128]", "[1e-129]", "[1000e125]", "[0.001e-126]"]:
        emit("R", text)
    emit("A", "[" * 512 + "]" * 512, "[" * 512 + "]" * 512)
    emit("A", "[1e127]", "[1" + "0" * 127 + "]")


if __name__ == "__main__":
    main()
