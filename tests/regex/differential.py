#!/usr/bin/python3
"""Differential test of the regular-expression engine against Python's re module.

Generates random (pattern, input) pairs from a grammar that both engines read the same way, runs
every pattern through the quorvan4-regex driver (all its inputs in one run) and compares the match
and group positions with re.search. Where the two disagree, pcre2test (Debian pcre2-utils) is asked
as a second opinion; a disagreement that PCRE2 does not settle in the engine's favour fails the test.

Modifiers are set on the engine before compiling (the driver's --modifiers), at the start of the
pattern, or anywhere inside it: "(?i)", "(?m-s)", "(?-g)", "(?x)" hold from there to the end of the
enclosing group, later alternatives of that group included. The Python pattern carries each item's
modifiers in a scoped group of its own ("(?i-ms:a)"), compiled without flags, so that every item is
read under the modifiers the engine reads it under:
  - i, m and s are Python's own flags;
  - g off (every quantifier lazy) becomes a "?" after each quantifier;
  - x (blanks and "#" comments between items are ignored) has no Python counterpart: the Python
    pattern leaves the blanks and comments out, and a blank the item itself matches is written
    "\\ " on the engine's side;
  - r (the ranges "а-я" and "А-Я" take in ё and Ё) adds ё or Ё to the range on the Python side.

Inputs hold line breaks for two thirds of the patterns:
  - LF only: "^", "$" and "." are Python's own under m and s ("$" without m is "\\Z": Python's "$"
    also matches before a final LF, the engine's only at the end of the input);
  - LF, CR and CR LF: CR is a line separator of the engine's and CR LF one line break, so under m
    "^" is "(?:\\A|(?<=\\n)|(?<=\\r)(?!\\n))", "$" is "(?:\\Z|(?=\\r)|(?<!\\r)(?=\\n))", and "." without
    s is "[^\\r\\n]" on the Python side.

Known, intended differences, kept out of the generated pairs:
  - an operand that can match empty under "*", "+" or "{m,n}" is an error here (code 106); so is
    "x{0,n}" as the operand of another quantifier, and any group holding a back-reference;
  - "x{,n}" is a literal here, a quantifier in Python; "*+" and "++" are errors here (code 107);
  - "(?i:...)" and "(?:...)" are errors here (code 127): modifiers are changed by "(?i)" alone;
  - with modifier x a blank between an item and its quantifier leaves the quantifier without an
    operand (code 106); Python ignores the blank;
  - "\\10" is group 1 and "0" here (back-references are written "(?:\\N)" on the Python side);
  - "[\\d-z]": the "-" is a member here, an error in Python;
  - the range "а-Я" is refused by Python (its end lies below its start in Unicode);
  - \\s is blank, tab, LF, CR and form feed (no vertical tab); \\w and \\b are ASCII.

A second family aims at the search's prefilters (the byte sets at a match's first offsets, the
leading run of a class and the literal after it): literals and alternatives of literals, caseless
and Cyrillic ones among them, fixed-width classes, a class run before a literal that does or does
not start with one of the run's characters, inside a group read by a back-reference or not,
anchors and word boundaries around them, and patterns that can match empty. Their inputs are up to
150 characters long, so the sixteen-place tests run on them, and every match is compared, each
search starting after the last match (one place after an empty one), as a caller that walks
through a text does (the driver's --all).

The case table of Windows-1251 pairs the same letters as Python's Unicode case folding does for
every character of the code page, so Cyrillic letters of all kinds take part with modifier i.
The zero byte is an ordinary character of the input on both sides: inputs hold some, and
patterns name it as "\\x00".
"""

import os
import random
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SEED = 20261210
PATTERNS = 600
INPUTS_PER_PATTERN = 15
PREFILTER_PATTERNS = 500
PREFILTER_INPUTS = 12

# Cyrillic letters with their other-case counterparts (а б в я ё ђ і ґ ѕ and capitals), and µ,
# which has none in the code page.
CYR = ["\xe0", "\xe1", "\xe2", "\xc0", "\xc1", "\xc2", "\xb8", "\xa8", "\xff", "\xdf",
       "\x80", "\x90", "\xb3", "\xb2", "\xa5", "\xb4", "\xbd", "\xbe", "\xb5"]
PLAIN = ["a", "b", "c", "0", "1", " ", "-", "."]
WORD = "0-9A-Za-z_"
PY_WORD = "[0-9A-Za-z_]"
PY_BOUNDARY = "(?:(?<=%s)(?!%s)|(?<!%s)(?=%s))" % (PY_WORD, PY_WORD, PY_WORD, PY_WORD)
PY_NOT_BOUNDARY = "(?:(?<=%s)(?=%s)|(?<!%s)(?!%s))" % (PY_WORD, PY_WORD, PY_WORD, PY_WORD)
# The engine's line starts and ends, and "." without s, where CR and CR LF are line breaks too.
CR_LINE_START = "(?:\\A|(?<=\\n)|(?<=\\r)(?!\\n))"
CR_LINE_END = "(?:\\Z|(?=\\r)|(?<!\\r)(?=\\n))"
CR_NOT_SEPARATOR = "[^\\r\\n]"
DEFAULT_MODS = frozenset("rsg")
LINE_BREAKS = {"none": [], "lf": ["\n"], "crlf": ["\n", "\r", "\r\n"]}


def dec(s):
    """Our byte text (latin-1 str of cp1251 bytes) as the Unicode text Python matches."""
    return s.encode("latin-1").decode("cp1251")


def modifier_text(old, new):
    """The engine's "(?...)" that turns modifiers `old` into `new`."""
    on = "".join(c for c in "imsgxr" if c in new and c not in old)
    off = "".join(c for c in "imsgxr" if c in old and c not in new)
    return "(?" + on + ("-" + off if off else "") + ")"


class Piece:
    def __init__(self, ours, py, width, backref=False):
        self.ours, self.py, self.width, self.backref = ours, py, width, backref


class Gen:
    def __init__(self, rnd, cyrillic, breaks, mods):
        self.r = rnd
        self.cyr = cyrillic
        self.breaks = breaks  # "none", "lf" or "crlf": the line breaks the inputs hold
        self.mods = set(mods)  # the modifiers in force at the present position of the pattern
        self.groups = 0
        self.closed = []  # groups closed so far (and not enclosing the present position)
        self.open = []

    def scoped(self, py):
        """Python text of one item read under the present modifiers i, m and s."""
        on = "".join(c for c in "ims" if c in self.mods)
        off = "".join(c for c in "ims" if c not in self.mods)
        return "(?%s%s:%s)" % (on, "-" + off if off else "", py)

    def char(self):
        pool = PLAIN + (CYR if self.cyr else [])
        return self.r.choice(pool)

    def literal(self):
        if self.r.random() < 0.08:
            return Piece("\\x00", self.scoped("\\x00"), True)
        c = self.char()
        ours = "\\" + c if c in ".-" and self.r.random() < 0.7 else c
        if c == "." and ours == ".":
            return self.dot()
        if c == " " and "x" in self.mods:
            ours = "\\ "
        return Piece(ours, self.scoped(re.escape(dec(c))), True)

    def dot(self):
        if self.breaks == "crlf" and "s" not in self.mods:
            return Piece(".", self.scoped(CR_NOT_SEPARATOR), True)
        return Piece(".", self.scoped("."), True)

    def cyrillic_range(self, lo, hi):
        """A range of the Russian alphabet: with modifier r it takes in ё or Ё."""
        py = dec(lo) + "-" + dec(hi)
        if "r" in self.mods:
            py += dec("\xb8" if lo == "\xe0" else "\xa8")
        return lo + "-" + hi, py

    def class_item(self):
        k = self.r.random()
        if k < 0.05:
            return "\\x00", "\\x00"
        if k < 0.35:
            c = self.r.choice(["a", "b", "c", "0", "1", " ", "."] + (CYR if self.cyr else []))
            return c, re.escape(dec(c))
        if k < 0.55:
            lo, hi = self.r.choice([("a", "b"), ("a", "c"), ("0", "1"), ("b", "c")] +
                                   ([("\xe0", "\xe2"), ("\xc0", "\xc2"), ("\xe1", "\xff"),
                                     ("\xe0", "\xff"), ("\xc0", "\xdf")]
                                    if self.cyr else []))
            if (lo, hi) in (("\xe0", "\xff"), ("\xc0", "\xdf")):
                return self.cyrillic_range(lo, hi)
            return lo + "-" + hi, dec(lo) + "-" + dec(hi)
        if k < 0.65:
            return "\\-", "\\-"
        e = self.r.choice(["d", "s", "w"])
        return "\\" + e, {"d": "0-9", "s": " \\t\\n\\r\\f", "w": WORD}[e]

    def cls(self):
        neg = self.r.random() < 0.3
        items = [self.class_item() for _ in range(self.r.randint(1, 3))]
        ours = "[" + ("^" if neg else "") + "".join(i[0] for i in items) + "]"
        py = "[" + ("^" if neg else "") + "".join(i[1] for i in items) + "]"
        return Piece(ours, self.scoped(py), True)

    def escape_class(self):
        e = self.r.choice("dDsSwW")
        py = {"d": "[0-9]", "D": "[^0-9]", "s": "[ \\t\\n\\r\\f]", "S": "[^ \\t\\n\\r\\f]",
              "w": PY_WORD, "W": "[^" + WORD + "]"}[e]
        return Piece("\\" + e, self.scoped(py), True)

    def anchor(self):
        a = self.r.choice(["^", "$", "^", "$", "\\b", "\\B", "\\A", "\\Z"])
        multi = "m" in self.mods
        if a == "^":
            py = CR_LINE_START if multi and self.breaks == "crlf" else "^"
        elif a == "$":
            py = CR_LINE_END if multi and self.breaks == "crlf" else "$" if multi else "\\Z"
        else:
            py = {"\\b": PY_BOUNDARY, "\\B": PY_NOT_BOUNDARY, "\\A": "\\A", "\\Z": "\\Z"}[a]
        return Piece(a, self.scoped(py), False)

    def backref(self):
        n = self.r.choice(self.closed)
        return Piece("\\%d" % n, self.scoped("(?:\\%d)" % n), False, backref=True)

    def group(self, depth):
        if self.groups >= 9:
            return self.literal()
        self.groups += 1
        n = self.groups
        self.open.append(n)
        saved = set(self.mods)  # a modifier set inside the group ends with it
        alts = [self.sequence(depth + 1) for _ in range(self.r.choice([1, 1, 2, 3]))]
        self.mods = saved
        self.open.pop()
        self.closed.append(n)
        width = all(a.width for a in alts)
        backref = any(a.backref for a in alts)
        return Piece("(" + "|".join(a.ours for a in alts) + ")",
                     "(" + "|".join(a.py for a in alts) + ")", width, backref)

    def atom(self, depth):
        k = self.r.random()
        anchors = 0.12 if self.breaks != "none" else 0.07
        if k < 0.35:
            return self.literal()
        if k < 0.45:
            return self.dot()
        if k < 0.6:
            return self.cls()
        if k < 0.7:
            return self.escape_class()
        if k < 0.7 + anchors:
            return self.anchor()
        if k < 0.75 + anchors and self.closed:
            return self.backref()
        if depth < 3:
            return self.group(depth)
        return self.literal()

    def quantified(self, depth):
        a = self.atom(depth)
        if self.r.random() < 0.55:
            return a
        can_repeat = a.width and not a.backref
        if a.backref and not a.ours.startswith("("):
            can_repeat = True  # a back-reference repeats on its own safely
        if a.ours in ("^", "$", "\\b", "\\B", "\\A", "\\Z"):
            return a
        choices = ["?"]
        if can_repeat:
            choices += ["*", "+", "{m}", "{m,}", "{m,n}"]
        q = self.r.choice(choices)
        width = False
        if q == "+":
            width = True
        elif q.startswith("{"):
            m = self.r.randint(0, 2)
            nmax = m + self.r.randint(0, 2)
            width = m > 0
            q = q.replace("m,n", "%d,%d" % (m, nmax)).replace("m", str(m))
        lazy = "?" if self.r.random() < 0.3 else ""
        py_lazy = "?" if lazy or "g" not in self.mods else ""
        return Piece(a.ours + q + lazy, a.py + q + py_lazy, width and not a.backref, a.backref)

    def modifier_change(self):
        """Turns one or two of the modifiers i, m, s, g, x, r on or off here."""
        new = set(self.mods)
        for c in self.r.sample("imsgxr", self.r.choice([1, 1, 2])):
            new ^= {c}
        text = modifier_text(self.mods, new)
        self.mods = new
        return Piece(text, "", False)

    def separator(self):
        """What may stand between two items: blanks and comments with modifier x."""
        if "x" not in self.mods or self.r.random() < 0.4:
            return ""
        return self.r.choice([" ", "  ", "\t", "\n", " #c\n", "#\r\n "])

    def sequence(self, depth):
        ours, py, width, backref = "", "", False, False
        for _ in range(self.r.randint(1, 4 if depth else 5)):
            if self.r.random() < 0.12:
                ours += self.modifier_change().ours + self.separator()
            p = self.quantified(depth)
            ours += p.ours + self.separator()
            py += p.py
            width = width or p.width
            backref = backref or p.backref
        return Piece(ours, py, width, backref)

    def pattern(self):
        top = [self.sequence(0) for _ in range(self.r.choice([1, 1, 1, 2]))]
        return "|".join(t.ours for t in top), "|".join(t.py for t in top)


def make_input(rnd, pattern, cyrillic, breaks):
    lits = [c for c in pattern if c.isalnum() or c in " -." or c in CYR] or ["a"]
    pool = (lits * 3 + PLAIN + ["\x00"] * 2 + (CYR if cyrillic else []) +
            LINE_BREAKS[breaks] * 4)
    return "".join(rnd.choice(pool) for _ in range(rnd.randint(0, 10)))


class PrefilterGen:
    """Patterns shaped for the prefilters, as (engine text, Python text) pairs."""

    ALPHABET = ["a", "b", "c", "x", "0", "1", " ", "@", ".", "-", "\xe0", "\xc0", "\xb8", "\xa8",
                "\xff", "\xdf", "\xee", "\xce"]
    # (engine class, Python class, letters for the inputs) of each class a run repeats.
    RUNS = [("[a-c]", "[a-c]", "abc"), ("[^ ]", "[^ ]", "abcx01@.\xe0"),
            ("\\d", "[0-9]", "01"), ("[0-9a-c]", "[0-9a-c]", "0a1b"),
            ("\\w", PY_WORD, "ab0_x"), ("[a-c.@]", "[a-c.@]", "a.@b"),
            ("[\xe0-\xff]", None, "\xe0\xff\xee\xb8"), ("x", "x", "x"), (".", ".", "ab \xe0")]

    def __init__(self, rnd):
        self.r = rnd
        self.caseless = False
        self.letters = ""  # characters the inputs should hold so that matches occur

    def text(self, lo, hi):
        t = "".join(self.r.choice(self.ALPHABET) for _ in range(self.r.randint(lo, hi)))
        self.letters += t
        return t

    @staticmethod
    def escape(t):
        ours = "".join("\\" + c if c in ".-" else c for c in t)
        return ours, re.escape(dec(t))

    def literal(self, lo=1, hi=12):
        return self.escape(self.text(lo, hi))

    def run_class(self):
        ours, py, letters = self.r.choice(self.RUNS)
        self.letters += letters
        if py is None:  # а-я: with the default modifier r it takes in ё
            py = "[%s-%s%s]" % (dec("\xe0"), dec("\xff"), dec("\xb8"))
            if self.caseless:
                py = "[%s-%s%s%s-%s%s]" % (dec("\xe0"), dec("\xff"), dec("\xb8"), dec("\xc0"),
                                          dec("\xdf"), dec("\xa8"))
        return ours, py

    def quantifier(self):
        q = self.r.choice(["+", "*", "{2,}", "+?", "*?", "{1,}?"])
        return q, q

    def shape(self):
        k = self.r.randrange(9)
        if k == 0:  # a literal, longer than the eight offsets at times
            return self.literal()
        if k == 1:  # alternatives of literals
            alts = [self.literal(1, 6) for _ in range(self.r.randint(2, 4))]
            return "|".join(a[0] for a in alts), "|".join(a[1] for a in alts)
        if k == 2:  # fixed-width classes around literals
            parts = []
            for _ in range(self.r.randint(2, 4)):
                if self.r.random() < 0.5:
                    parts.append(self.literal(1, 3))
                else:
                    c, py = self.run_class()
                    n = self.r.randint(1, 3)
                    parts.append(("%s{%d}" % (c, n), "%s{%d}" % (py, n)))
            return "".join(p[0] for p in parts), "".join(p[1] for p in parts)
        c, py = self.run_class()
        q, pq = self.quantifier()
        lit, plit = self.literal(1, 5)
        if k == 3:  # a run, then a literal
            return c + q + lit, py + pq + plit
        if k == 4:  # the run in a group, read again or not
            if self.r.random() < 0.5:
                return "(%s%s)%s\\1" % (c, q, lit), "(%s%s)%s(?:\\1)" % (py, pq, plit)
            return "(%s%s)%s" % (c, q, lit), "(%s%s)%s" % (py, pq, plit)
        if k == 5:  # anchors and word boundaries at either side
            a, pa = self.r.choice([("^", "^"), ("\\b", PY_BOUNDARY), ("(?m)^", "(?m:^)"),
                                   ("\\B", PY_NOT_BOUNDARY)])
            z, pz = self.r.choice([("$", "\\Z"), ("\\b", PY_BOUNDARY), ("(?m)$", "(?m:$)"),
                                   ("", "")])
            if z == "$" and a.startswith("(?m)"):  # the modifier holds to the pattern's end
                pz = "(?m:$)"
            return a + c + q + lit + z, pa + py + pq + plit + pz
        if k == 6:  # a run that can match empty, alone or before an optional literal
            return c + "*" + lit + "?", py + "*" + plit + "?"
        if k == 7:  # a run and nothing after it, or a class after it
            c2, py2 = self.run_class()
            return c + q + c2, py + pq + py2
        # a literal, then a run, then a back-reference to the literal
        return "(%s)%s%s\\1" % (lit, c, q), "(%s)%s%s(?:\\1)" % (plit, py, pq)

    def pattern(self):
        self.caseless = self.r.random() < 0.3
        ours, py = self.shape()
        if self.caseless:
            return "(?i)" + ours, "(?i)" + py
        return ours, py

    def make_input(self):
        pool = list(self.letters) * 4 + self.ALPHABET + ["\n", "\x00", " "]
        if self.caseless:
            pool += [dec(c).swapcase().encode("cp1251").decode("latin-1") for c in self.letters]
        return "".join(self.r.choice(pool) for _ in range(self.r.randint(0, 150)))


def python_result(regex, text):
    m = regex.search(dec(text))
    return python_result_of(regex, m) if m else "nomatch"


def python_result_of(regex, m):
    out = "match %d %d" % (m.start() + 1, m.end() - m.start())
    for g in range(1, (regex.groups or 0) + 1):
        s, e = m.span(g)
        if s >= 0:
            out += " g%d %d %d" % (g, s + 1, e - s)
    return out


def python_all_results(regex, text):
    """Every match as the driver's --all gives them: each search starts after the last match."""
    found = []
    pos = 0
    while pos <= len(text):
        m = regex.search(dec(text), pos)
        if not m:
            break
        found.append(python_result_of(regex, m))
        pos = m.end() if m.end() > m.start() else m.start() + 1
    return " ; ".join(found) if found else "nomatch"


def run_driver(driver, pattern, modifiers, inputs, all_matches=False):
    data = "".join(i.encode("latin-1").hex() + "\n" for i in inputs).encode()
    args = [driver, "--hex"] + (["--all"] if all_matches else [])
    args += ["--modifiers", modifiers] if modifiers else []
    proc = subprocess.run(args + [pattern.encode("latin-1")], input=data,
                          stdout=subprocess.PIPE, check=True)
    return proc.stdout.decode("latin-1").split("\n")[:len(inputs)]


def pcre2_results(cases):
    """Asks pcre2test about (python pattern, flags, input) triples; returns result lines."""
    lines = []
    for py, flags, text in cases:
        mods = "allaftertext"
        if flags & re.I:
            mods += ",caseless"
        if flags & re.S:
            mods += ",dotall"
        if flags & re.M:
            mods += ",multiline"
        body = py.encode("cp1251").replace(b"/", b"\\/")
        lines.append(b"/" + body + b"/" + mods.encode())
        lines.append("".join("\\x%02x" % ord(c) for c in text).encode() or b"\\=")
        lines.append(b"")
    with tempfile.NamedTemporaryFile(suffix=".txt", delete=False) as f:
        f.write(b"\n".join(lines) + b"\n")
        name = f.name
    try:
        out = subprocess.run(["pcre2test", name], stdout=subprocess.PIPE).stdout.decode("latin-1")
    finally:
        os.unlink(name)

    def unescape(s):
        s = re.sub(r"\\x\{([0-9a-fA-F]+)\}", lambda m: chr(int(m.group(1), 16)), s)
        return re.sub(r"\\x([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), s)

    results = []
    blocks = out.split("\n/")[1:]
    for (py, flags, text), block in zip(cases, blocks):
        if "No match" in block:
            results.append("nomatch")
            continue
        spans = {}
        matched = dict(re.findall(r"^ ?(\d+): (.*)$", block, re.M))
        after = dict(re.findall(r"^ ?(\d+)\+ (.*)$", block, re.M))
        for g, t in matched.items():
            if t == "<unset>" or g not in after:
                continue
            end = len(text) - len(unescape(after[g]))
            spans[int(g)] = (end - len(unescape(t)) + 1, len(unescape(t)))
        if 0 not in spans:
            results.append("pcre2 error")
            continue
        out_line = "match %d %d" % spans[0]
        for g in sorted(k for k in spans if k):
            out_line += " g%d %d %d" % (g, *spans[g])
        results.append(out_line)
    return results


def start_modifiers(rnd, cyrillic):
    """Modifiers in force at the start: (their letters, how the engine is given them)."""
    k = rnd.random()
    if k < 0.2 or (cyrillic and k < 0.5):
        change = "i"
    elif k < 0.35:
        change = "m"
    elif k < 0.45:
        change = "-s"
    elif k < 0.5:
        change = "x"
    elif k < 0.55:
        change = "m-g"
    else:
        return DEFAULT_MODS, "", ""
    mods = set(DEFAULT_MODS)
    on, _, off = change.partition("-")
    mods |= set(on)
    mods -= set(off)
    # Set on the engine before compiling, or written at the start of the pattern: the two must
    # compile to programs that find the same matches.
    if rnd.random() < 0.5:
        return mods, change, ""
    return mods, "", modifier_text(DEFAULT_MODS, mods)


def main():
    # differential.py DRIVER [PATTERNS [SEED]]: a longer run with another seed is one call away.
    driver = sys.argv[1]
    patterns = int(sys.argv[2]) if len(sys.argv) > 2 else PATTERNS
    rnd = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else SEED)
    pairs = 0
    matches = 0
    python_rejects = 0
    mismatches = []
    jobs = []
    kinds = {"none": 0, "lf": 0, "crlf": 0}
    inline = 0  # patterns that change a modifier after their start
    for _ in range(patterns):
        cyrillic = rnd.random() < 0.25
        breaks = rnd.choice(["none", "lf", "crlf"])
        mods, driver_mods, prefix = start_modifiers(rnd, cyrillic)
        g = Gen(rnd, cyrillic, breaks, mods)
        ours, py = g.pattern()
        try:
            regex = re.compile(py)
        except re.error:
            python_rejects += 1
            continue
        inputs = [make_input(rnd, ours, cyrillic, breaks) for _ in range(INPUTS_PER_PATTERN)]
        jobs.append((prefix + ours, driver_mods, py, regex, inputs))
        kinds[breaks] += 1
        inline += "(?" in ours

    # Starting a process is the slow part: run the driver for several patterns at once.
    with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 4)) as pool:
        outputs = list(pool.map(lambda j: run_driver(driver, j[0], j[1], j[4]), jobs))
        prefilter_jobs = make_prefilter_jobs(rnd, patterns * PREFILTER_PATTERNS // PATTERNS)
        prefilter_outputs = list(pool.map(lambda j: run_driver(driver, j[0], "", j[2], True),
                                          prefilter_jobs))
    for (pattern, driver_mods, py, regex, inputs), got in zip(jobs, outputs):
        shown = pattern if not driver_mods else "[%s] %s" % (driver_mods, pattern)
        for text, result in zip(inputs, got):
            pairs += 1
            expected = python_result(regex, text)
            matches += expected.startswith("match")
            if result != expected:
                mismatches.append((shown, py, 0, text, expected, result))

    # Every match of the prefilter family is compared; PCRE2 is not asked (it reports the first
    # match only), so each disagreement counts.
    walks = 0
    walked_matches = 0
    walk_mismatches = []
    for (pattern, regex, inputs), got in zip(prefilter_jobs, prefilter_outputs):
        for text, result in zip(inputs, got):
            walks += 1
            expected = python_all_results(regex, text)
            walked_matches += expected.count("match ")
            if result != expected:
                walk_mismatches.append((pattern, text, expected, result))

    explained = []
    unexplained = list(mismatches)
    if mismatches:
        second = pcre2_results([(m[1], m[2], m[3]) for m in mismatches])
        unexplained = []
        for m, pcre in zip(mismatches, second):
            (explained if pcre == m[5] else unexplained).append(m + (pcre,))

    print("compared %d pairs (%d of them matching) from %d patterns (%d rejected by Python)" %
          (pairs, matches, patterns, python_rejects))
    print("inputs with LF: %d patterns, with LF, CR and CR LF: %d, without line breaks: %d; "
          "modifiers changed inside the pattern: %d" %
          (kinds["lf"], kinds["crlf"], kinds["none"], inline))
    print("disagreements with Python: %d, settled by PCRE2 in the engine's favour: %d" %
          (len(mismatches), len(explained)))
    for m in explained[:20]:
        print("  python differs: %r on %r: python %s, engine and pcre2 %s" %
              (m[0], m[3], m[4], m[5]))
    for m in unexplained[:40]:
        print("MISMATCH %r on %r: python %s, pcre2 %s, engine %s" %
              (m[0], m[3], m[4], m[6] if len(m) > 6 else "-", m[5]))
    print("prefilter patterns: %d, inputs walked match by match: %d (%d matches), "
          "disagreements: %d" % (len(prefilter_jobs), walks, walked_matches, len(walk_mismatches)))
    for m in walk_mismatches[:40]:
        print("MISMATCH %r walking %r: python %s, engine %s" % m)
    return 1 if unexplained or walk_mismatches else 0


def make_prefilter_jobs(rnd, count):
    """(pattern, compiled Python pattern, inputs) of the prefilter family."""
    jobs = []
    for _ in range(count):
        g = PrefilterGen(rnd)
        ours, py = g.pattern()
        # The engine's default modifiers: "." takes line breaks too.
        regex = re.compile(py, re.S)
        jobs.append((ours, regex, [g.make_input() for _ in range(PREFILTER_INPUTS)]))
    return jobs


if __name__ == "__main__":
    sys.exit(main())
