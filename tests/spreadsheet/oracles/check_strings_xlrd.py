#!/usr/bin/python3
"""Writes a workbook stream whose shared strings are texts of lengths about 255, 8224 and 65535
characters (8-bit and 16-bit) and checks that xlrd reads every one back whole in its own cell,
and that the texts longer than a shared string holds were refused, not stored cut short."""
import subprocess
import sys

import xlrd

LIMIT = 65535


def main():
    tool, path = sys.argv[1], sys.argv[2]
    lines = subprocess.run([tool, 'write', path], check=True, capture_output=True,
                           text=True).stdout.split('\n')
    stored, refused = [], []
    for line in lines:
        if line.startswith('stored '):
            _, row, length, wide, text = line.split(' ', 4)
            stored.append((int(row), int(length), wide == '1', text))
        elif line.startswith('refused '):
            _, length, wide, limit = line.split()
            refused.append((int(length), wide == '1', int(limit)))
    failures = []
    try:
        sheet = xlrd.open_workbook(path).sheet_by_index(0)
    except Exception as e:  # a count that does not match its characters breaks the table
        print('xlrd cannot read the workbook: %r' % e)
        return 1
    if sheet.nrows != len(stored):
        failures.append('%d rows, %d texts stored' % (sheet.nrows, len(stored)))
    for row, length, wide, text in stored:
        if len(text) != length or length > LIMIT:
            failures.append('row %d: the tool reports %d characters for length %d'
                            % (row, len(text), length))
        if row >= sheet.nrows:
            continue
        got = sheet.cell_value(row, 0)
        if got != text:
            failures.append('row %d (%d %s characters): xlrd reads %d characters%s'
                            % (row, length, '16-bit' if wide else '8-bit', len(got),
                               '' if len(got) != length else ', other ones'))
    lengths = sorted({length for _, length, _, _ in stored})
    if lengths != [255, 256, 8223, 8224, 8225, 65534, 65535]:
        failures.append('stored lengths %s' % lengths)
    if sorted(refused) != [(65536, False, LIMIT), (65536, True, LIMIT),
                           (70000, False, LIMIT), (70000, True, LIMIT)]:
        failures.append('refused %s' % refused)
    for f in failures:
        print(f)
    print('%d texts read back by xlrd; %d refused' % (len(stored), len(refused)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
