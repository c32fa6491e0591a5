#!/usr/bin/python3
"""Writes a workbook stream whose text box has a formatting run at each of its 1,028 characters
(plain and bold in turn: one continuation record of runs, the most LibreOffice reads), converts
it headless to .fods and checks that LibreOffice shows every run with its weight and still finds
the text box behind it. (LibreOffice reads only the first continuation record of runs and, when
more follow, loses the shapes behind them; its own writer stops at 1,028 runs. xlrd reads runs
across records: check_text_runs_xlrd.py.) Skipped without LibreOffice (exit 77), except in CI."""
import os
import re
import subprocess
import sys
import tempfile

from libreoffice_support import convert, soffice_or_exit

COUNT = 1028


def text_styles(fods):
    """Style name -> font weight of the automatic text styles."""
    out = {}
    for name, body in re.findall(r'<style:style style:name="(\w+)" style:family="text">(.*?)'
                                 r'</style:style>', fods, re.S):
        weight = re.search(r'fo:font-weight="(\w+)"', body)
        out[name] = weight.group(1) if weight else 'normal'
    return out


def shapes(fods):
    """[(name, [(style, text) of each span], text)] of the custom shapes."""
    body = fods[fods.find('<office:body>'):]
    out = []
    for name, inner in re.findall(r'<draw:custom-shape[^>]*draw:name="([^"]*)"[^>]*>(.*?)'
                                  r'</draw:custom-shape>', body, re.S):
        spans = re.findall(r'<text:span text:style-name="(\w+)">([^<]*)</text:span>', inner)
        text = ''.join(re.sub(r'<[^>]+>', '', p)
                       for p in re.findall(r'<text:p[^>]*>(.*?)</text:p>', inner, re.S))
        out.append((name, spans, text))
    return out


def main():
    tool = sys.argv[1]
    soffice = soffice_or_exit()
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, 'runs.xls')
        subprocess.run([tool, 'runs', str(COUNT), path], check=True, capture_output=True)
        with open(convert(soffice, work, path, 'fods'), encoding='utf-8') as f:
            fods = f.read()
    weights, found = text_styles(fods), shapes(fods)
    failures = []
    text = ''.join(chr(ord('a') + i % 26) for i in range(COUNT))
    # The last run ends the text: the run before it formats the last two characters.
    expected = [('bold' if i % 2 else 'normal', text[i]) for i in range(COUNT - 2)]
    expected.append(('normal', text[COUNT - 2:]))
    if not found:
        failures.append('no text box')
    else:
        name, spans, shown = found[0]
        seen = [(weights.get(style, '?'), piece) for style, piece in spans]
        if shown != text:
            failures.append('%s shows %d characters' % (name, len(shown)))
        if seen != expected:
            first = next(i for i, (a, b) in enumerate(zip(seen + [None] * len(expected),
                                                          expected)) if a != b)
            failures.append('%s: %d spans, the first difference at %d: %r, expected %r'
                            % (name, len(seen), first, seen[first:first + 2],
                               expected[first:first + 2]))
        print('%s: %d characters in %d spans' % (name, len(shown), len(spans)))
    behind = [text for _, _, text in found[1:]]
    if behind != ['Second box']:
        failures.append('text boxes behind: %r' % behind)
    print('text boxes behind: %r' % behind)
    for f in failures:
        print('DIFFERS ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
