#!/usr/bin/python3
"""Reads the default theme text back from the UTF-16 bytes the library holds and checks it byte
for byte (it decodes without a fault and encodes back to the very same bytes, the declaration on
its own line and no other line break), then parses it with Python's XML parser and compares it
with the published default theme: its twelve colours, its fonts by script and its styles."""
import subprocess
import sys
import xml.etree.ElementTree as ET

A = '{http://schemas.openxmlformats.org/drawingml/2006/main}'
DECLARATION = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
COLOURS = [('dk1', 'sysClr', 'windowText', '000000'), ('lt1', 'sysClr', 'window', 'FFFFFF'),
           ('dk2', 'srgbClr', '1F497D', None), ('lt2', 'srgbClr', 'EEECE1', None),
           ('accent1', 'srgbClr', '4F81BD', None), ('accent2', 'srgbClr', 'C0504D', None),
           ('accent3', 'srgbClr', '9BBB59', None), ('accent4', 'srgbClr', '8064A2', None),
           ('accent5', 'srgbClr', '4BACC6', None), ('accent6', 'srgbClr', 'F79646', None),
           ('hlink', 'srgbClr', '0000FF', None), ('folHlink', 'srgbClr', '800080', None)]
EAST_ASIAN = {'Jpan': '\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af',
              'Hang': '\ub9d1\uc740 \uace0\ub515', 'Hans': '\u5b8b\u4f53',
              'Hant': '\u65b0\u7d30\u660e\u9ad4'}


def check_text(raw, length, failures):
    text = raw.decode('utf-16-le', errors='strict')
    if text.encode('utf-16-le') != raw:
        failures.append('the text does not encode back to the same bytes')
    if len(raw) // 2 != length:
        failures.append('%d code units written, %d reported' % (len(raw) // 2, length))
    if not text.startswith(DECLARATION):
        failures.append('the text begins %r' % text[:60])
    if '\n' in text[len(DECLARATION):] or '\r' in text[len(DECLARATION):]:
        failures.append('a line break after the declaration line')
    if any(0xD800 <= ord(c) <= 0xDFFF for c in text):
        failures.append('a surrogate in the text')
    return text


def check_colours(scheme, failures):
    got = [(c.tag[len(A):], c[0].tag[len(A):], c[0].get('val'), c[0].get('lastClr'))
           for c in scheme]
    if scheme.get('name') != 'Office' or got != COLOURS:
        failures.append('colour scheme %r: %s' % (scheme.get('name'), got))


def check_fonts(scheme, failures):
    scripts = []
    for part, latin in (('majorFont', 'Cambria'), ('minorFont', 'Calibri')):
        fonts = scheme.find(A + part)
        first = [(f.tag[len(A):], f.get('typeface')) for f in fonts[:3]]
        if first != [('latin', latin), ('ea', ''), ('cs', '')]:
            failures.append('%s begins %s' % (part, first))
        by_script = {f.get('script'): f.get('typeface') for f in fonts.findall(A + 'font')}
        scripts.append([f.get('script') for f in fonts.findall(A + 'font')])
        for script, face in EAST_ASIAN.items():
            if by_script.get(script) != face:
                failures.append('%s %s is %r' % (part, script, by_script.get(script)))
        if len(by_script) != len(scripts[-1]) or any(len(s) != 4 for s in by_script):
            failures.append('%s scripts %s' % (part, scripts[-1]))
    if scripts[0] != scripts[1] or len(scripts[0]) < 20:
        failures.append('the major and minor fonts name other scripts')


def check_styles(scheme, failures):
    lists = {child.tag[len(A):]: child for child in scheme}
    counts = {name: len(child) for name, child in lists.items()}
    if counts != {'fillStyleLst': 3, 'lnStyleLst': 3, 'effectStyleLst': 3, 'bgFillStyleLst': 3}:
        failures.append('format scheme lists %s' % counts)
        return
    widths = [ln.get('w') for ln in lists['lnStyleLst']]
    if widths != ['9525', '25400', '38100']:
        failures.append('line widths %s' % widths)
    fills = [f.tag[len(A):] for f in lists['fillStyleLst']]
    if fills != ['solidFill', 'gradFill', 'gradFill']:
        failures.append('fills %s' % fills)


def main():
    tool, path = sys.argv[1], sys.argv[2]
    length = int(subprocess.run([tool, 'theme', path], check=True, capture_output=True,
                                text=True).stdout)
    with open(path, 'rb') as f:
        raw = f.read()
    failures = []
    text = check_text(raw, length, failures)
    root = ET.fromstring(text.encode('utf-8'))
    elements = root.find(A + 'themeElements')
    if root.tag != A + 'theme' or root.get('name') != 'Office Theme' or elements is None:
        failures.append('root %s %r' % (root.tag, root.get('name')))
    else:
        check_colours(elements.find(A + 'clrScheme'), failures)
        check_fonts(elements.find(A + 'fontScheme'), failures)
        check_styles(elements.find(A + 'fmtScheme'), failures)
    tail = [child.tag[len(A):] for child in root]
    if tail != ['themeElements', 'objectDefaults', 'extraClrSchemeLst']:
        failures.append('theme children %s' % tail)
    for f in failures:
        print(f)
    print('default theme: %d characters read back' % length)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
