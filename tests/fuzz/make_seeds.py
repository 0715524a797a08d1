"""Writes the inputs from which the fuzzers start, and which the tests replay: one folder for each target.

Usage: make_seeds.py FOLDER SAMPLE_PAGE...

targets.h says how each target reads its input. An input that once showed a fault belongs among the seeds.
"""
import shutil
import struct
import sys
import zlib
from pathlib import Path


def raw(text):
    return text if isinstance(text, bytes) else text.encode('latin-1')


def sections(*parts):
    return b'\n%%\n'.join(map(raw, parts))


def words(*values):
    return struct.pack(f'<{len(values)}i', *values)


def padded(text, size):
    return raw(text).ljust(size, b'\0')


def reply(body, *lines, status='200 OK'):
    return raw('\r\n'.join([f'HTTP/1.0 {status}', *lines, '', ''])) + raw(body)


def png(colour_type, depth, row, *extra):
    chunks = [(b'IHDR', struct.pack('>IIBBBBB', 2, 2, depth, colour_type, 0, 0, 0)), *extra,
              (b'IDAT', zlib.compress((b'\0' + row) * 2, 0)), (b'IEND', b'')]
    return b'\x89PNG\r\n\x1a\n' + b''.join(
        struct.pack('>I', len(data)) + name + data + struct.pack('>I', zlib.crc32(name + data))
        for name, data in chunks)


def bmp(width, height, info_size=40, gap=0):
    """Two colours, black and white. A negative height puts the top row first."""
    offset = 14 + info_size + 8 + gap
    return (b'BM' + words(0, 0, offset, info_size, width, height, 8 << 16 | 1, 0, 0, 0, 0, 2, 0) +
            bytes(info_size - 40) + words(0, 0xFFFFFF) + b'\x5a' * gap + b'\0\1\1\0' * ((width + 3) // 4 * abs(height)))


def font():
    """A TrueType font whose "A" is a triangle."""
    glyph = struct.pack('>5h2H3B6hx', 1, 0, 0, 600, 700, 2, 0, 1, 1, 1, 0, 300, 300, 0, 700, -700)
    tables = {
        b'cmap': struct.pack('>4HI6H', 0, 1, 3, 1, 12, 6, 12, 0, ord('A'), 1, 1),
        b'glyf': glyph,
        b'head': struct.pack('>4I2H16x9h', 0x10000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 600, 700, 0, 8, 2, 0, 0),
        b'hhea': struct.pack('>I3h24xH', 0x10000, 800, -200, 0, 2),
        b'hmtx': struct.pack('>4h', 500, 0, 650, 0),
        b'loca': struct.pack('>3H', 0, 0, len(glyph) // 2),
        b'maxp': struct.pack('>I3H20x', 0x10000, 2, 3, 1),
    }
    directory, data = struct.pack('>IH6x', 0x10000, len(tables)), b''
    for name, table in tables.items():
        directory += name + struct.pack('>3I', 0, 12 + 16 * len(tables) + len(data), len(table))
        data += table + bytes(-len(table) % 4)
    return directory + data


def keypad_maps():
    names = ['Lower', 'Alpha', 'Equation', 'Upper', 'Other']
    return b''.join(padded(name, 12) + (b'\0\0' + padded('ab\xe4', 42)) * 12 for name in names)


def execute(*urls):
    items = ''.join(f'<ExecuteItem Priority="{number % 3}" URL="{url}"/>' for number, url in enumerate(urls))
    return f'<NorvoIPPhoneExecute>{items}</NorvoIPPhoneExecute>'


def key(code):
    return sections(b'\x23' + words(35, code), b'\x22' + words(34, code))


def security_reply(request, body=b'', status=0):
    return bytes([request]) + words(status, status, status) + padded('text', 64) + body


XML = 'Content-Type: text/xml'
TEXT = '<NorvoIPPhoneText><Title>T</Title><Text>one&amp;two &#228;\nthree</Text></NorvoIPPhoneText>'
PALETTE_PNG = png(3, 4, b'\x01', (b'PLTE', bytes(range(6))), (b'tRNS', b'\0'))

MENU_CARD = '''<card id="a" insicon="1" instruction="Pick"><timer value="2" href="event=LATE"/><topbar name="n" time="1"/>
<window width="wide" scroll="yes" highlight="yes" delimit="yes" onhilite="event=H"><title><icon id="3"/>&t;<rj/>1</title>
<item id="1" onpick="card=boot&amp;amp;status=x"><icon id="5" nframe="2" delay="1"/>One<wrj/>1</item>
<item onpick="href=http://127.0.0.1/a"><font fore="WHITE" back="BLACK" code="2">Two</font><br/>__Settings;</item>
<prompt>P</prompt></window><keybindings><item onpick="event=A">A</item><item onpick="event=B">B</item>
<item onpick="event=C">C</item><item id="KEY_LEFT" flags="S" onpick="event=L"/></keybindings></card>'''
CONTROLS_CARD = '''<card><status><icon id="2"/></status><set name="a" value="b"/>
<window height="3" linemenu="yes" backgnd="no"><frame/><tall/><calltimer value="59" callid="1"/><br/>
<slider id="1" value="3" max="8"/><date form="M/D/Y" value="1"/><time/>
<image href="http://127.0.0.1/p.bmp" width="20" height="9" align="Right"/></window>
<update><item id="1">U</item><slider id="1" value="9"/></update>
<background href="home_settings.png"><image href="home_settings.png" align="Center"/>&#65;<prompt>P</prompt></background>
</card>'''
EDIT_CARD = '''<btxml><deck id="d"><card><window><item type="input" name="n" value="&v;" maxlen="9" flags="{}" hide="{}"
onpick="event=E">Name</item></window><keybindings><item onpick="event=KEY_DELETE">&lt;&lt;</item></keybindings>
</card></deck></btxml>'''

URIS = ['SoftKey:Exit', 'UserData:1:x', 'UserDataSoftKey:Soft1:2:x', 'UserCallData:1:2:3:4:Dial', 'Init:Services',
        'UserCallDataSoftKey:Exit:1:2:3:4:x', 'Init:CallHistory', 'Dial:12', 'DialLine:1:12', 'EditDial:12',
        'Key:NavDwn', 'Play:ring.raw', 'RTPRx:127.0.0.1:20480:50', 'RTPMTx:239.0.0.1:20480', 'RTPTx:Stop',
        'http://127.0.0.1:81/a?b=#DEVICENAME#']

SEEDS = {
    'cards': [
        sections(MENU_CARD, 't=Title', 'dd]d[tTTTus', reply(CONTROLS_CARD, XML), 'T'),
        sections(CONTROLS_CARD, '', 'Ttd', reply(bmp(8, 4)), 'T'),
        *(sections(EDIT_CARD.format(flags, hide), 'v=1.2', '22T3l*#[r0s')
          for flags, hide in [('A', 'no'), ('A', 'yes'), ('N', 'no'), ('HE', 'no'), ('TC', 'no')]),
    ],
    'objects': [sections(TEXT, 'du]')],
    'replies': [
        reply(TEXT, XML + '; charset=utf-8', f'Content-Length: {len(TEXT)}', 'Set-Cookie: a=b; path=/folder'),
        sections(reply(TEXT, XML, 'Refresh: 1; url=next', 'Date: Mon, 02 Mar 2020 10:00:00 GMT',
                       'Expires: Sun, 01 Mar 2020 10:00:00 GMT'), 'TT', reply('plain', 'Content-Type: text/plain'), ']'),
        sections(reply('', 'Location: http://127.0.0.1:81/b', status='302 Found'), '', reply(MENU_CARD, XML), 's'),
        reply('<html>gone</html>', 'Content-Type: text/html', status='404 Not Found'),
    ],
    'pushes': [
        'Dial:12', 'Key:Soft1', sections('EditDial:12', '3['), sections('XML=' + TEXT, ']'),
        *(sections(execute(*URIS[first:first + 3]), 'T', reply(TEXT, XML)) for first in range(0, len(URIS), 3)),
    ],
    'queue': [
        sections('4' + MENU_CARD, key(19), b'\x24' + words(36, 19), b'%' + words(37, 0), b'&' + words(38, 0), '2'),
        sections('5' + CONTROLS_CARD, '6' + MENU_CARD, '4href=basic&amp;card=back&amp;phone=12', '7', ';Status', '@', 'A'),
        sections('B' + TEXT, '3event=UPDATE', b'/' + words(47, 1), b'E' + words(69, 1), '9'),
        sections(b'?\5\1\3\0' + words(1, -1) + padded('Prompt', 100), b'C' + words(800), b'D' + bytes(312), '<ok', '=ok'),
        sections('4event=APP_REQUEST&amp;target=settings', key(19), key(29), key(2), key(29), key(25)),
        sections('4event=APP_REQUEST&amp;target=skclog', key(29), key(22), key(1), key(41), key(40), '>'),
    ],
    'pictures': [
        b'\3\3' + bmp(8, 4), b'\x40\x40' + bmp(3, 2), b'\5\5' + bmp(5, -3, 124, 16), PALETTE_PNG,
        png(0, 1, b'\x80'), png(2, 16, bytes(range(12))), png(4, 8, bytes(range(4))), png(6, 8, bytes(range(8))),
    ],
    'files': [
        b'0' + font(),
        b'1' + bytes(20) + words(4, 7, 7),
        b'2' + sections(words(1) + padded('Phrase %s', 68), words(0) + padded('ISO-8859-2', 68) + words(2) +
                          padded('\xc4 %d', 68), keypad_maps(), '22T3*1[s'),
        b'3' + sections(*['<Ring><DisplayName>One</DisplayName><FileName>one.raw</FileName></Ring>'] * 2, 'ddsT'),
        sections('4vers:    1.   0\n0,0,12,3,9,45,61, Ann, 100\n1,0,1,2,3,4,5, Bo, 7\n', 'sds]'),
        sections('4vers:    1.   1\n   0, 0,12, 3, 9,45,   61' + f',{"Ann, B":>39},{100:>32}' * 3 + '\n', 's[]'),
    ],
    'security': [
        *(security_reply(request, words(1) * 107) for request in range(17)), security_reply(1, status=1),
    ],
    'requests': [
        '@POST /push HTTP/1.0\r\nCookie: sid=12; a=b\r\nAuthorization: Basic dXNlcjp3b3Jk\r\nContent-Length: 14\r\n\r\n'
        'XML=%3Ca+b%2F>',
        '\0GET / HTTP/1.0\nContent-Length: 0x10\n\n',
    ],
}


def main():
    folder = Path(sys.argv[1])
    for path in sys.argv[2:]:
        page = Path(path).read_bytes().replace(b'{{base}}', b'http://127.0.0.1')
        SEEDS['objects'].append(sections(page, '', reply(PALETTE_PNG), 'd2T]u[', reply(TEXT, XML), ']'))
    shutil.rmtree(folder, ignore_errors=True)
    for target, seeds in SEEDS.items():
        (folder / target).mkdir(parents=True)
        for number, seed in enumerate(seeds):
            (folder / target / f'seed-{number:02}').write_bytes(raw(seed))


main()
