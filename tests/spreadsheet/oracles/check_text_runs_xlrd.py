#!/usr/bin/python3
"""Writes a workbook stream whose note on B2 has a formatting run at each of its 1,028
characters (plain and bold in turn: the most runs one continuation record holds, which is all
the writer writes) and a note on D4 behind it, and checks that xlrd reads every run of the
first note with its font and still finds the second note."""
import os
import subprocess
import sys
import tempfile

import xlrd

COUNTS = [1028]


def check(tool, work, count):
    path = os.path.join(work, 'runs%d.xls' % count)
    subprocess.run([tool, 'runs', str(count), path], check=True, capture_output=True)
    book = xlrd.open_workbook(path, formatting_info=True)
    notes = book.sheet_by_index(0).cell_note_map
    failures = []
    first, second = notes.get((1, 1)), notes.get((3, 3))
    if not first:
        return ['%d runs: no note on B2' % count]
    text = ''.join(chr(ord('a') + i % 26) for i in range(count))
    if first.text != text:
        failures.append('%d runs: the note on B2 reads %d characters' % (count, len(first.text)))
    # The last run ends the text: xlrd lists the others.
    runs = first.rich_text_runlist
    if [position for position, _ in runs] != list(range(count - 1)):
        failures.append('%d runs: %d read, positions %r ... %r'
                        % (count, len(runs), runs[:2], runs[-2:]))
    bold = [book.font_list[font].weight >= 700 for _, font in runs]
    if bold != [i % 2 == 1 for i in range(len(runs))]:
        failures.append('%d runs: plain and bold do not alternate' % count)
    if not second or second.text != 'Second note':
        failures.append('%d runs: the note on D4 behind reads %r'
                        % (count, second and second.text))
    print('%d runs: %d read by xlrd, the note behind %r'
          % (count, len(runs), second and second.text))
    return failures


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for count in COUNTS:
            failures += check(tool, work, count)
    for f in failures:
        print('DIFFERS ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
