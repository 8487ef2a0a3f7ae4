"""Shared writer and helpers of the configuration-table generators.

A generated table is written as {"keys": [...], "rows": [[...], ...]} with one row per line,
numbers as JSON numbers and texts as JSON strings; a hand-written list module as an object of
named lists of records. Every writer checks the row shape before it writes.
"""

import json
import os
from fractions import Fraction

import table_columns

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIR = os.path.join(ROOT, "res", "Scripts", "data")


def _dump(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def write_table(module, keys, rows):
    """Writes res/Scripts/data/<module>.json after checking columns, cell kinds and ids."""
    if keys[0] != "id" or len(set(keys)) != len(keys):
        raise ValueError(f"{module}: bad keys")
    last = None
    kinds = [None] * len(keys)
    for row in rows:
        if len(row) != len(keys):
            raise ValueError(f"{module}: row {row[:1]} has {len(row)} cells for {len(keys)} keys")
        for i, cell in enumerate(row):
            if isinstance(cell, bool) or not isinstance(cell, (int, str)):
                raise ValueError(f"{module}: row {row[0]} column {keys[i]} holds {cell!r}")
            kind = int if isinstance(cell, int) else str
            if kinds[i] is None:
                kinds[i] = kind
            elif kinds[i] is not kind:
                raise ValueError(f"{module}: column {keys[i]} mixes numbers and texts")
        if not isinstance(row[0], int) or (last is not None and row[0] <= last):
            raise ValueError(f"{module}: ids not ascending at {row[0]}")
        last = row[0]
    lines = ['{"keys":' + _dump(keys) + ',', '"rows":[']
    for i, row in enumerate(rows):
        lines.append(_dump(row) + ("," if i + 1 < len(rows) else ""))
    lines.append("]}")
    _write(module, "\n".join(lines) + "\n")
    table_columns.write_columns(module, keys)
    return rows


def write_lists(module, lists):
    """Writes a hand-written list module: an object of named lists of records."""
    parts = []
    for name, records in lists.items():
        body = ",\n".join(_dump(r) for r in records)
        parts.append(_dump(name) + ":[\n" + body + "\n]")
    _write(module, "{" + ",\n".join(parts) + "}\n")


def _write(module, text):
    os.makedirs(OUT_DIR, exist_ok=True)
    with open(os.path.join(OUT_DIR, module + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def round_half_up(x):
    """Nearest integer, halves rounded up (x a Fraction or int)."""
    x = Fraction(x)
    return int((x * 2 + 1) // 2)


def lerp_int(a, b, t):
    return round_half_up(Fraction(a) + (Fraction(b) - Fraction(a)) * Fraction(t))


_DIGITS = "零一二三四五六七八九"


def cn_digits(n):
    """Chinese digits of a number read digit by digit (101 -> 一零一)."""
    return "".join(_DIGITS[int(d)] for d in str(n))


def cn_number(n):
    """Chinese numeral of 1..99 (12 -> 十二, 40 -> 四十)."""
    if n < 10:
        return _DIGITS[n]
    tens, ones = divmod(n, 10)
    head = ("" if tens == 1 else _DIGITS[tens]) + "十"
    return head + (_DIGITS[ones] if ones else "")


def items(*pairs):
    """ItemCountList text of (item id, count) pairs."""
    return "*".join(f"{i}|{c}" for i, c in pairs)


def kind_items(*triples):
    """KindItemCountList text of (kind, id, count) triples."""
    return "*".join(f"{k}|{i}|{c}" for k, i, c in triples)


def fill_curve(anchors, first=1):
    """Spans (per-level widths) of a cumulative curve through anchor levels.

    anchors: {level: (cumulative, span)}. Between two anchors the spans grow from the lower anchor's
    span to the upper one's along a power curve whose exponent is chosen so that the spans add up to
    the difference of the two cumulative values exactly; where no growing curve fits, the
    difference is spread evenly. Returns {level: span}.
    """
    levels = sorted(anchors)
    spans = {levels[0]: anchors[levels[0]][1]}
    for lo, hi in zip(levels, levels[1:]):
        n = hi - lo
        target = anchors[hi][0] - anchors[lo][0] - anchors[hi][1]
        p1, p2 = anchors[lo][1], anchors[hi][1]
        inner = n - 1
        if inner == 0:
            spans[hi] = p2
            continue
        if inner * p1 < target < inner * p2:
            a_lo, a_hi = 0.001, 1000.0
            for _ in range(200):
                a = (a_lo * a_hi) ** 0.5
                s = sum(p1 + (p2 - p1) * (k / n) ** a for k in range(1, n))
                if s > target:
                    a_lo = a
                else:
                    a_hi = a
            vals = [round(p1 + (p2 - p1) * (k / n) ** a) for k in range(1, n)]
        else:
            base, extra = divmod(target, inner)
            vals = [base + (1 if k < extra else 0) for k in range(inner)]
        diff = target - sum(vals)
        k = len(vals) - 1
        while diff != 0:
            step = 1 if diff > 0 else -1
            vals[k] += step
            diff -= step
            k = k - 1 if k > 0 else len(vals) - 1
        for k, v in enumerate(vals, start=1):
            spans[lo + k] = v
        spans[hi] = p2
    return spans


def strictly_rising(anchors):
    """Values for every level between anchor levels, linear between anchors, strictly rising."""
    levels = sorted(anchors)
    out = {}
    for lo, hi in zip(levels, levels[1:]):
        for lv in range(lo, hi + 1):
            out[lv] = lerp_int(anchors[lo], anchors[hi], Fraction(lv - lo, hi - lo))
    vals = [out[lv] for lv in sorted(out)]
    if any(b <= a for a, b in zip(vals, vals[1:])):
        raise ValueError("curve not strictly rising")
    return out
