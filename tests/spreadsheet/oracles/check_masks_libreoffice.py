#!/usr/bin/python3
"""Renders a table of values with number-format masks twice: with our mask renderer and with
LibreOffice's TEXT() (a generated .fods converted headless to CSV), and compares. The places
where our renderer deliberately keeps its own rules are listed in DEPARTURES with the reason;
any other difference fails. Without LibreOffice the check is skipped (exit 77), unless CI is
set, where LibreOffice is installed and the check must run."""
import csv
from decimal import ROUND_HALF_UP, Decimal
import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

CASES = [
    (3.14159, '0.00'), (1234567, '#,##0'), (0.25, '0%'), (-2, '0.00;(0.00)'),
    (0, '0.00;(0.00);"zero"'), (-5, '0'), (7, '000'), (-5, '000'), (5, '?0'),
    (2.25, '0.0'), (-1234.5, '#,##0.00'), (12345, '0.0,'), (0.123456, '0.00%'),
    (3, '"$"0.00'), (4, '0_)'), (4, '\\#0'), (12345, '0.00E+00'), (0.000123, '0.00E+00'),
    (12345, '0.0E+0'), (12345, '##0.0E+0'), (0.5, 'hh:mm'), (0.5035532407407407, 'mm:ss'),
    (1.5, '[h]'), (0.25, '[m]'), (0.75, 'h AM/PM'), (0.5, 'h AM/PM'), (0, 'h AM/PM'),
    (0.25, 'hh:mm am/pm'), (45000, 'd-mmm-yy'), (45000, 'dddd, mmmm d, yyyy'),
    (45000.75, 'm/d/yy h:mm'), (45000, 'yyyy-mm-dd'), (1.5, '#.##'), (1.5, '0.##'),
    (1234.5678, '#,##0.000'), (1000000, '#,##0,,"M"'), (0.5, '# ?/?'), (2.5, '# ?/?'),
    (1.5, '[h]:mm'), (1.2708333333333333, '[h]:mm'), (1.28125, '[h]'), (1.28125, '[h]:mm'),
    (90 / 86400, '[m]:ss'), (3, '[$€] 0'), (3, '[$kr-414] 0.00'), (45000, 'dd.mm.yyyy'),
    (45000, 'mmmm d, yyyy'), (0.75, 'AM/PM'),
]

# Large numbers, where fixed masks show every integer digit, and date masks meet values beyond
# the calendar.
LARGE = [1e15, 1e20, 1e300, -1e15, -1e20, -1e300]
CASES += [(v, m) for m in ('0.00', '#,##0', '0%', '0.00;(0.00)', '0.00;(0.00);"zero"', '0.000',
                           '#,##0.000', '0.00E+00', 'hh:mm', '[h]', 'h AM/PM') for v in LARGE]
CASES += [(1e20 / 7, '0.000'), (-1e20 / 7, '#,##0.000'), (1e15 / 7, '0.000')]
DATE_MASKS = {'hh:mm', '[h]', 'h AM/PM'}
# The last day the calendar holds (9999-12-31) in days from 1899-12-30.
LAST_DAY = 2958465

# Where our renderer keeps its own rules, with the reason.
DEPARTURES = {
    ('h AM/PM', 0.5): 'the hour at noon is shown as hour - 12 (0 PM)',
    ('h AM/PM', 0.0): 'the hour at midnight is shown as the hour itself (0 AM)',
    ('0.0E+0', 12345.0): 'precision is the digits after the point less one, exponent width '
                         'the element index of the point',
    ('##0.0E+0', 12345.0): 'same: no engineering exponents, widths from the element positions',
    ('#.##', 1.5): 'optional decimal places still take the formatted zeros',
    ('0.##', 1.5): 'same',
    ('# ?/?', 0.5): 'fractions are rendered by the cell values, not by the mask',
    ('# ?/?', 2.5): 'same',
    ('0_)', 4.0): '"_" skips the next character and adds nothing (no padding blank)',
    ('hh:mm am/pm', 0.25): 'lower-case am/pm is shown in lower case',
}


def significant_digits_only(ours_text, theirs_text, digits=15):
    """Whether the texts are the same once ours is rounded to `digits` significant digits: ours
    carry 18 (the platform's fixed format), LibreOffice's 15. Both must have the same shape
    (signs, separators and point in the same places)."""
    if len(ours_text) != len(theirs_text) or any(
            a.isdigit() != b.isdigit() or (not a.isdigit() and a != b)
            for a, b in zip(ours_text, theirs_text)):
        return False
    mine = ''.join(c for c in ours_text if c.isdigit())
    number = Decimal(mine)
    if number == 0 or len(mine.lstrip('0')) <= digits:
        return False
    rounded = number.quantize(Decimal(1).scaleb(number.adjusted() - digits + 1),
                              rounding=ROUND_HALF_UP)
    return str(int(rounded)).zfill(len(mine)) == ''.join(c for c in theirs_text if c.isdigit())


def rule_departure(value, mask, mine, theirs):
    """The departures that follow a rule rather than a single case, with the reason."""
    if mask in DATE_MASKS and abs(value) > LAST_DAY + 1:
        return 'a date section shows a value beyond 9999-12-31 (or before 0001-01-01) as a number'
    if significant_digits_only(mine, theirs):
        return 'digits after the 15th significant one: ours round to 18, LibreOffice to 15'
    return None


def ours(tool):
    lines = ''.join('%r\t%s\n' % (v, m) for v, m in CASES)
    out = subprocess.run([tool, 'masks'], input=lines, capture_output=True, text=True, check=True)
    return out.stdout.split('\n')[:len(CASES)]


def fods(path):
    rows = []
    for value, mask in CASES:
        literal = '"' + mask.replace('"', '""') + '"'
        formula = 'of:=TEXT([.A%d];%s)' % (len(rows) + 1, literal)
        rows.append('<table:table-row><table:table-cell office:value-type="float" '
                    'office:value="%r"/><table:table-cell table:formula=%s/></table:table-row>'
                    % (value, '"' + escape(formula, {'"': '&quot;'}) + '"'))
    with open(path, 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
                'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" '
                'office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
                '<office:body><office:spreadsheet><table:table table:name="T">%s</table:table>'
                '</office:spreadsheet></office:body></office:document>\n' % ''.join(rows))


def libreoffice(soffice, work):
    src = os.path.join(work, 'masks.fods')
    fods(src)
    profile = 'file://' + os.path.join(work, 'profile')
    subprocess.run([soffice, '-env:UserInstallation=' + profile, '--headless', '--convert-to',
                    'csv:Text - txt - csv (StarCalc):44,34,76', '--outdir', work, src],
                   check=True, capture_output=True, timeout=300)
    with open(os.path.join(work, 'masks.csv'), encoding='utf-8') as f:
        return [row[1] if len(row) > 1 else '' for row in csv.reader(f)]


def main():
    tool = sys.argv[1]
    soffice = shutil.which('soffice')
    if not soffice:
        if os.environ.get('CI'):
            print('LibreOffice is missing')
            return 1
        print('LibreOffice not installed: skipped')
        return 77
    with tempfile.TemporaryDirectory() as work:
        theirs = libreoffice(soffice, work)
    mine = ours(tool)
    failures, departures = [], 0
    for (value, mask), a, b in zip(CASES, mine, theirs):
        if a == b:
            continue
        reason = DEPARTURES.get((mask, float(value))) or rule_departure(value, mask, a, b)
        if reason:
            departures += 1
            print('departure  %-22s %-12r ours %-16.60r LibreOffice %.60r: %s'
                  % (mask, value, a, b, reason))
        else:
            failures.append('%-22s %-12r ours %r, LibreOffice %r' % (mask, value, a, b))
    for f in failures:
        print('DIFFERS    ' + f)
    print('%d masks compared, %d agree, %d listed departures, %d unexpected differences'
          % (len(CASES), len(CASES) - departures - len(failures), departures, len(failures)))
    return 1 if failures or len(theirs) < len(CASES) else 0


if __name__ == '__main__':
    sys.exit(main())
