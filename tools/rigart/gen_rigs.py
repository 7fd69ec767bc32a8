#!/usr/bin/env python3
# Writes the character and pet rigs, their pictures and the shop/room icons into assets/ (or the folder
# given). Deterministic: edit the art here and run it again rather than editing the files it writes.
import json, math, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
OL = '#5a3d2b'
SKIN = '#ffd9b8'
SW = 3.5  # outline width of body parts

def fmt(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s

# ---------------------------------------------------------------- parts
PARTS = {}  # name -> (fragment, (x0, y0, x1, y1)) in bone space, svg y down

def part(name, frag, box, pad=4):
    x0, y0, x1, y1 = box
    PARTS[name] = (frag, (x0 - pad, y0 - pad, x1 + pad, y1 + pad))

def g(inner, sw=SW):
    return '<g stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round">%s</g>' % (OL, fmt(sw), inner)

def capsule(length, w, fill, extra=''):
    r = w / 2
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>%s' % (
        fmt(-r), fmt(-r), fmt(w), fmt(length + w), fmt(r), fill, extra)

def svg_file(frag, box, w=None, h=None):
    x0, y0, x1, y1 = box
    bw, bh = x1 - x0, y1 - y0
    w = w or bw
    h = h or bh
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">%s</svg>\n'
            % (fmt(w), fmt(h), fmt(x0), fmt(y0), fmt(bw), fmt(bh), frag))

# body geometry (skeleton units, y up)
HIP_Y = 46
THIGH = 21
SHIN = 18
UPPER = 16
LOWER = 15
NECK = 40
SHOULDER = 34

def darker(hexc, k=0.8):
    h = hexc.lstrip('#')
    r, gg, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    return '#%02x%02x%02x' % (int(r * k), int(gg * k), int(b * k))

def torso_frag(c, deco='', belt=None):
    body = ('<path d="M -15 7 L -16 -28 Q -16 -41 -3 -41 L 5 -41 Q 17 -41 17 -28 L 18 7 Q 2 11 -15 7 Z" fill="%s"/>' % c)
    shade = '<path d="M -12 -30 Q -12 -37 -5 -37" fill="none" stroke="#ffffff" stroke-width="2.4" opacity="0.5"/>'
    b = ''
    if belt:
        b = '<path d="M -15.5 0 L 17.7 0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="butt"/><path d="M -15.5 2.5 L 17.7 2.5 M -15.5 -2.5 L 17.7 -2.5" fill="none" stroke-width="1.6"/>' % belt
    return g(body + deco + b + shade)

def sleeve_frag(c, cuff=None):
    inner = capsule(UPPER, 11, c)
    if cuff:
        inner += '<path d="M -5 %s L 5 %s" fill="none" stroke="%s" stroke-width="3"/>' % (fmt(UPPER - 1), fmt(UPPER - 1), cuff)
    return g(inner)

def forearm_frag(c, hand=SKIN, glove=None):
    inner = capsule(LOWER - 2, 9, c)
    inner += '<circle cx="0" cy="%s" r="5.6" fill="%s"/>' % (fmt(LOWER), glove or hand)
    return g(inner)

def thigh_frag(c, deco='', shorts=False):
    if shorts:
        # shorts over the upper thigh, the knee bare
        inner = capsule(THIGH, 13, SKIN)
        inner += '<path d="M -7.5 0 Q -7.5 -8 0 -8 Q 7.5 -8 7.5 0 L 8 13 Q 0 15.5 -8 13 Z" fill="%s"/>' % c
        return g(inner + deco)
    return g(capsule(THIGH, 14, c) + deco)

def shin_frag(c, sock=None):
    inner = capsule(SHIN - 2, 12, c)
    if sock:
        inner += '<path d="M -5.5 %s L 5.5 %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="butt"/>' % (fmt(SHIN - 6), fmt(SHIN - 6), sock)
    return g(inner)

def shoe_frag(c, sole='#ffffff', lace=True, boot=False):
    if boot:
        d = 'M -6 -8 L 6 -8 L 6 -1 Q 14 -1 15 4 L 15 7 L -7 7 Z'
    else:
        d = 'M -6 -3 Q -6 -5 -3 -5 L 3 -5 Q 13 -3 15 3 L 15 7 L -7 7 Q -8 2 -6 -3 Z'
    inner = '<path d="%s" fill="%s"/>' % (d, c)
    inner += '<path d="M -7 5 L 15 5" fill="none" stroke="%s" stroke-width="3" stroke-linecap="butt"/>' % sole
    inner += '<path d="M -7 7 L 15 7" fill="none" stroke-width="2"/>'
    if lace:
        inner += '<path d="M 3 -3 L 6 -1 M 6 -4 L 8 -1" fill="none" stroke="#ffffff" stroke-width="1.5"/>'
    return g(inner, 3.0)

HEAD_C = (2, -30)
HEAD_R = 31

def head_frag():
    cx, cy = HEAD_C
    s = '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, HEAD_R, SKIN)
    s += '<ellipse cx="-16" cy="-26" rx="5.5" ry="7" fill="%s" stroke-width="2.6"/>' % SKIN
    s += '<path d="M -17 -29 Q -14 -26 -17 -23" fill="none" stroke-width="1.6"/>'
    s += '<ellipse cx="29" cy="-22" rx="4.5" ry="3" fill="#f6a08c" stroke="none" opacity="0.7"/>'
    s += '<ellipse cx="5" cy="-22" rx="4.5" ry="3" fill="#f6a08c" stroke="none" opacity="0.7"/>'
    s += '<path d="M 33 -30 Q 37 -27 33 -24" fill="none" stroke-width="2"/>'
    return g(s)

def eyes_frag(kind):
    if kind == 'open':
        s = ''
        for x in (12, 26):
            s += '<ellipse cx="%s" cy="-32" rx="3.4" ry="4.4" fill="%s" stroke="none"/>' % (x, OL)
            s += '<circle cx="%s" cy="-33.6" r="1.3" fill="#ffffff" stroke="none"/>' % (x + 1)
        s += '<path d="M 8.5 -40 Q 12 -42 15 -40.5 M 23 -40.5 Q 26 -42 29.5 -40" fill="none" stroke-width="1.8"/>'
        return g(s)
    if kind == 'closed':
        return g('<path d="M 8.5 -32 Q 12 -29 15.5 -32 M 22.5 -32 Q 26 -29 29.5 -32" fill="none" stroke-width="2.2"/>')
    # happy
    return g('<path d="M 8.5 -31 Q 12 -36 15.5 -31 M 22.5 -31 Q 26 -36 29.5 -31" fill="none" stroke-width="2.4"/>')

def mouth_frag(kind):
    if kind == 'smile':
        return g('<path d="M 14 -19 Q 19 -14 24 -19" fill="none" stroke-width="2.2"/>')
    if kind == 'open':
        return g('<ellipse cx="19" cy="-17" rx="2.6" ry="3" fill="#b5524a" stroke-width="1.8"/>')
    if kind == 'brush':
        return g('<ellipse cx="19" cy="-17" rx="4" ry="3" fill="#b5524a" stroke-width="1.8"/>'
                 '<circle cx="16" cy="-15" r="2.4" fill="#ffffff" stroke-width="1.2"/><circle cx="21" cy="-14.5" r="2" fill="#ffffff" stroke-width="1.2"/>')
    # grin
    return g('<path d="M 12.5 -21 Q 19 -21 25.5 -21 Q 25 -12 19 -12 Q 13 -12 12.5 -21 Z" fill="#b5524a" stroke-width="2"/>'
             '<path d="M 15.5 -14 Q 19 -16.5 22.5 -14 Q 19 -12 15.5 -14 Z" fill="#f08a9c" stroke="none"/>')

def hair_front_frag(c, style='short'):
    if style == 'short':
        d = ('M -27 -17 Q -36 -47 -12 -59 Q 8 -68 27 -55 Q 37 -47 34 -35 Q 29 -42 22 -41 '
             'Q 16 -48 8 -44 Q 0 -50 -6 -43 Q -12 -38 -18 -34 Q -20 -25 -27 -17 Z')
    elif style == 'long':
        d = ('M -27 -15 Q -37 -47 -12 -59 Q 8 -68 27 -55 Q 37 -47 34 -33 Q 30 -44 20 -45 '
             'Q 6 -46 -4 -40 Q -14 -36 -19 -26 Q -22 -18 -27 -15 Z')
    elif style == 'spiky':
        d = ('M -27 -17 Q -36 -40 -24 -52 L -24 -64 L -12 -60 L -6 -70 L 4 -62 L 14 -69 L 18 -58 L 30 -60 '
             'Q 36 -48 34 -35 Q 29 -42 22 -41 Q 16 -48 8 -44 Q 0 -50 -6 -43 Q -12 -38 -18 -34 Q -20 -25 -27 -17 Z')
    elif style == 'curly':
        d = ('M -27 -17 Q -38 -24 -33 -36 Q -40 -48 -28 -54 Q -26 -66 -12 -63 Q -4 -72 8 -65 Q 20 -70 26 -59 '
             'Q 38 -56 35 -44 Q 40 -36 34 -33 Q 29 -42 22 -41 Q 16 -48 8 -44 Q 0 -50 -6 -43 Q -12 -38 -18 -34 Q -20 -25 -27 -17 Z')
    else:  # messy
        d = ('M -27 -17 Q -40 -30 -31 -40 Q -40 -52 -22 -56 Q -18 -70 -4 -62 Q 6 -74 14 -62 Q 30 -68 28 -55 '
             'Q 40 -50 34 -35 Q 29 -42 22 -41 Q 16 -48 8 -44 Q 0 -50 -6 -43 Q -12 -38 -18 -34 Q -20 -25 -27 -17 Z')
    s = '<path d="%s" fill="%s"/>' % (d, c)
    s += '<path d="M -10 -55 Q 2 -61 14 -57" fill="none" stroke="#ffffff" stroke-width="2.2" opacity="0.45"/>'
    return g(s)

def hair_back_frag(c, style):
    if style == 'long':
        d = 'M -28 -40 Q -40 -10 -34 20 Q -20 28 -8 20 Q -6 0 -8 -20 Z'
    elif style == 'pigtails':
        d = ('M -26 -46 Q -44 -52 -46 -36 Q -48 -22 -40 -14 Q -36 -26 -30 -32 Z')
    else:  # ponytail
        d = 'M -26 -50 Q -46 -54 -46 -36 Q -46 -20 -38 -12 Q -38 -30 -28 -36 Z'
    return g('<path d="%s" fill="%s"/>' % (d, c))

def skirt_frag(c, trim=None):
    s = '<path d="M -15 -4 L 18 -4 L 24 16 Q 2 22 -22 16 Z" fill="%s"/>' % c
    if trim:
        s += '<path d="M -21 13 Q 2 19 23 13" fill="none" stroke="%s" stroke-width="2.5"/>' % trim
    return g(s)

# --- character body parts (bare look)
BASE = dict(torso='#ffd84d', sleeve='#ffd84d', forearm=SKIN, thigh='#5b8fd6', shin=SKIN, shoe='#e8604c', hair='#8a5a3b')

def register_body(suffix, torso, sleeve, forearm, thigh, shin, shoe, hair_front, hair_back=None, skirt=None, back=None):
    sfx = '' if not suffix else '_' + suffix
    part('torso' + sfx, torso, (-19, -45, 21, 12))
    part('sleeve' + sfx, sleeve, (-6, -6, 6, UPPER + 6))
    part('forearm' + sfx, forearm, (-6, -5, 6, LOWER + 6))
    part('thigh' + sfx, thigh, (-8, -8, 8, THIGH + 8))
    part('shin' + sfx, shin, (-7, -7, 7, SHIN + 7))
    part('shoe' + sfx, shoe, (-9, -10, 17, 9))
    if hair_front:
        part('hair_front' + sfx, hair_front, (-42, -76, 41, -10))
    if hair_back:
        part('hair_back' + sfx, hair_back, (-50, -58, -4, 30))
    if skirt:
        part('skirt' + sfx, skirt, (-24, -6, 26, 22))
    if back:
        part('back' + sfx, back[0], back[1])

register_body('', torso_frag(BASE['torso'], '<circle cx="3" cy="-20" r="5" fill="#ffffff" stroke-width="2"/><path d="M 1 -20 L 5 -20 M 3 -22 L 3 -18" fill="none" stroke="#e8604c" stroke-width="1.6"/>'),
              sleeve_frag(BASE['sleeve']), forearm_frag(SKIN), thigh_frag(BASE['thigh'], shorts=True), shin_frag(SKIN),
              shoe_frag(BASE['shoe']), hair_front_frag(BASE['hair']))
part('head', head_frag(), (-20, -62, 34, 2))
for k in ('open', 'closed', 'happy'):
    part('eyes_' + k, eyes_frag(k), (6, -44, 32, -26))
for k in ('smile', 'open', 'brush', 'grin'):
    part('mouth_' + k, mouth_frag(k), (10, -23, 28, -10))

# --- skins: (name, parts...)
def cape(c):
    return (g('<path d="M -12 -40 Q -30 -20 -34 10 Q -22 16 -8 10 Q -4 -12 4 -38 Z" fill="%s"/>' % c), (-38, -44, 8, 18))

def tail_spikes():
    s = ('<path d="M -14 -2 Q -34 4 -46 16 Q -30 14 -12 10 Z" fill="#6fbf5a"/>'
         '<path d="M -14 -34 L -22 -32 L -16 -26 L -24 -22 L -17 -17 L -24 -12 L -17 -8" fill="#f2c14e" stroke-width="2.4"/>')
    return (g(s), (-48, -38, -8, 18))

SKINS = []

def skin(name, torso, sleeve=None, forearm=None, thigh=None, shin=None, shoe=None, hair=None, hair_back=None, skirt=None, back=None):
    SKINS.append(dict(name=name))
    register_body(name, torso, sleeve, forearm, thigh, shin, shoe, hair, hair_back, skirt, back)
    m = {'torso': 'torso_' + name}
    if sleeve: m['arm_back_upper'] = m['arm_front_upper'] = 'sleeve_' + name
    if forearm: m['arm_back_lower'] = m['arm_front_lower'] = 'forearm_' + name
    if thigh: m['thigh_back'] = m['thigh_front'] = 'thigh_' + name
    if shin: m['shin_back'] = m['shin_front'] = 'shin_' + name
    if shoe: m['shoe_back'] = m['shoe_front'] = 'shoe_' + name
    if hair: m['hair_front'] = 'hair_front_' + name
    if hair_back: m['hair_back'] = 'hair_back_' + name
    if skirt: m['skirt'] = 'skirt_' + name
    if back: m['back_extra'] = 'back_' + name
    SKINS[-1]['map'] = m

# skin registration happens in PARTS with the real names; the other pieces may be None: filtered in register_body
def reg(name, **kw):
    # register_body needs every piece; None means "keep the bare look"
    sfx = '_' + name
    fr = dict(kw)
    part('torso' + sfx, fr['torso'], (-19, -45, 21, 12))
    if fr.get('sleeve'): part('sleeve' + sfx, fr['sleeve'], (-6, -6, 6, UPPER + 6))
    if fr.get('forearm'): part('forearm' + sfx, fr['forearm'], (-6, -5, 6, LOWER + 6))
    if fr.get('thigh'): part('thigh' + sfx, fr['thigh'], (-8, -8, 8, THIGH + 8))
    if fr.get('shin'): part('shin' + sfx, fr['shin'], (-7, -7, 7, SHIN + 7))
    if fr.get('shoe'): part('shoe' + sfx, fr['shoe'], (-9, -10, 17, 9))
    if fr.get('hair'): part('hair_front' + sfx, fr['hair'], (-42, -76, 41, -10))
    if fr.get('hair_back'): part('hair_back' + sfx, fr['hair_back'], (-50, -58, -4, 30))
    if fr.get('skirt'): part('skirt' + sfx, fr['skirt'], (-24, -6, 26, 22))
    if fr.get('back'): part('back' + sfx, fr['back'][0], fr['back'][1])
    m = {'torso': 'torso' + sfx}
    if fr.get('sleeve'): m['arm_back_upper'] = m['arm_front_upper'] = 'sleeve' + sfx
    if fr.get('forearm'): m['arm_back_lower'] = m['arm_front_lower'] = 'forearm' + sfx
    if fr.get('thigh'): m['thigh_back'] = m['thigh_front'] = 'thigh' + sfx
    if fr.get('shin'): m['shin_back'] = m['shin_front'] = 'shin' + sfx
    if fr.get('shoe'): m['shoe_back'] = m['shoe_front'] = 'shoe' + sfx
    if fr.get('hair'): m['hair_front'] = 'hair_front' + sfx
    if fr.get('hair_back'): m['hair_back'] = 'hair_back' + sfx
    if fr.get('skirt'): m['skirt'] = 'skirt' + sfx
    if fr.get('back'): m['back_extra'] = 'back' + sfx
    SKINS.append(dict(name=name, map=m))

# 1 football
reg('1', torso=torso_frag('#e04848', '<path d="M -2 -30 L 4 -30 L 4 -12 M -2 -30 L -2 -12 " fill="none" stroke="#ffffff" stroke-width="2.4"/><ellipse cx="8.5" cy="-21" rx="4" ry="8" fill="none" stroke="#ffffff" stroke-width="2.4"/>'.replace('M -2 -30 L 4 -30 L 4 -12 M -2 -30 L -2 -12', 'M -6 -26 L -3 -30 L -3 -12')),
    sleeve=sleeve_frag('#e04848', '#ffffff'), thigh=thigh_frag('#ffffff', shorts=True), shin=shin_frag('#e04848', '#ffffff'),
    shoe=shoe_frag('#3a3a3a', '#ffffff'), hair=hair_front_frag('#3b2a20', 'spiky'))
# 2 princess
reg('2', torso=torso_frag('#f59ac8', '<path d="M -14 -30 Q 1 -22 16 -30" fill="none" stroke="#ffd84d" stroke-width="2.4"/><circle cx="1" cy="-25" r="2.6" fill="#7cc6f0" stroke-width="1.4"/>'),
    sleeve=g(capsule(UPPER, 11, SKIN) + '<circle cx="0" cy="1" r="7" fill="#f59ac8"/>'), thigh=thigh_frag(SKIN), shin=shin_frag(SKIN),
    shoe=shoe_frag('#f2c14e', '#d99a2b', False), hair=hair_front_frag('#f2c14e', 'long'), hair_back=hair_back_frag('#f2c14e', 'long'),
    skirt=skirt_frag('#f59ac8', '#ffd84d'))
# 3 superhero
reg('3', torso=torso_frag('#3d7bd8', '<path d="M -6 -30 L 12 -30 L 3 -16 Z" fill="#ffd84d" stroke-width="2"/>', '#e04848'),
    sleeve=sleeve_frag('#3d7bd8'), forearm=forearm_frag('#3d7bd8', glove='#e04848'), thigh=thigh_frag('#3d7bd8'),
    shin=shin_frag('#3d7bd8'), shoe=shoe_frag('#e04848', '#a83232', False, True), hair=hair_front_frag('#2b2230', 'short'),
    back=cape('#e04848'))
# 4 pirate
stripes = ''.join('<path d="M -16 %s L 18 %s" fill="none" stroke="#e04848" stroke-width="3" stroke-linecap="butt"/>' % (y, y) for y in (-33, -25, -17, -9, -1))
reg('4', torso=torso_frag('#ffffff', stripes + '<path d="M -15 7 L -16 -28 Q -16 -41 -3 -41 L -6 7 Z M 17 -28 Q 17 -41 8 -41 L 12 7 L 18 7 Z" fill="#3a3a3a" stroke-width="2.4"/>', '#7a4a2a'),
    sleeve=sleeve_frag('#ffffff', '#e04848'), thigh=thigh_frag('#7a4a2a'), shin=shin_frag('#7a4a2a'),
    shoe=shoe_frag('#2f2a28', '#1a1614', False, True), hair=hair_front_frag('#6a3d22', 'messy'))
# 5 astronaut
reg('5', torso=torso_frag('#f2f2f2', '<rect x="-4" y="-31" width="14" height="11" rx="2" fill="#7cc6f0" stroke-width="2"/><circle cx="-1" cy="-26" r="1.4" fill="#e04848" stroke="none"/><circle cx="4" cy="-26" r="1.4" fill="#ffd84d" stroke="none"/><path d="M -15 -12 L 17 -12" fill="none" stroke="#f08a3c" stroke-width="3.4" stroke-linecap="butt"/>', '#9aa4b0'),
    sleeve=sleeve_frag('#f2f2f2', '#f08a3c'), forearm=forearm_frag('#f2f2f2', glove='#f08a3c'), thigh=thigh_frag('#f2f2f2'),
    shin=shin_frag('#f2f2f2', '#f08a3c'), shoe=shoe_frag('#9aa4b0', '#6b7480', False, True), hair=hair_front_frag('#8a5a3b', 'short'))
# 6 doctor
reg('6', torso=torso_frag('#ffffff', '<path d="M -2 -41 L 3 -24 L 8 -41" fill="#5cc2b0" stroke-width="2"/><path d="M 3 -24 L 3 7" fill="none" stroke-width="1.8"/><path d="M -8 -36 Q -10 -20 0 -16 Q 8 -14 10 -22" fill="none" stroke="#3a3a3a" stroke-width="1.8"/><circle cx="10" cy="-22" r="2.4" fill="#9aa4b0" stroke-width="1.4"/>'),
    sleeve=sleeve_frag('#ffffff'), forearm=forearm_frag('#ffffff'), thigh=thigh_frag('#5cc2b0'), shin=shin_frag('#5cc2b0'),
    shoe=shoe_frag('#ffffff', '#cfd6dc', False), hair=hair_front_frag('#2b2230', 'curly'))
# 7 ninja
reg('7', torso=torso_frag('#34343c', '<path d="M -6 -41 L 6 -20 L 16 -41" fill="none" stroke="#55555f" stroke-width="2.2"/>', '#e04848'),
    sleeve=sleeve_frag('#34343c'), forearm=forearm_frag('#34343c', glove='#34343c'), thigh=thigh_frag('#34343c'),
    shin=shin_frag('#34343c', '#55555f'), shoe=shoe_frag('#24242a', '#24242a', False), hair=hair_front_frag('#1f1a1e', 'spiky'))
# 8 farmer (overalls)
reg('8', torso=torso_frag('#d94a3d', '<path d="M -7 -41 L -7 -24 M -9 -41 L -9 -24 M 1 -31 L 1 -34" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.7"/><path d="M -14 -20 L 17 -20 L 18 7 Q 2 11 -15 7 Z" fill="#4f7ec9" stroke-width="2.4"/><path d="M -12 -20 L -8 -41 M 14 -20 L 10 -41" fill="none" stroke="#4f7ec9" stroke-width="3.6"/><circle cx="-10" cy="-22" r="1.8" fill="#f2c14e" stroke-width="1"/><circle cx="13" cy="-22" r="1.8" fill="#f2c14e" stroke-width="1"/>'),
    sleeve=sleeve_frag('#d94a3d'), thigh=thigh_frag('#4f7ec9'), shin=shin_frag('#4f7ec9'),
    shoe=shoe_frag('#8a5a3b', '#5a3d2b', False, True), hair=hair_front_frag('#d9782f', 'messy'))
# 9 winter
reg('9', torso=torso_frag('#f08a3c', '<path d="M -16 -14 L 18 -14 M -16 -26 L 17 -26" fill="none" stroke="#c96a26" stroke-width="1.8"/><path d="M 3 -41 L 3 7" fill="none" stroke-width="2"/><path d="M -14 -40 Q 3 -34 16 -40" fill="none" stroke="#ffffff" stroke-width="5"/>'),
    sleeve=sleeve_frag('#f08a3c'), forearm=forearm_frag('#f08a3c', glove='#3db08a'), thigh=thigh_frag('#3e5f4a'),
    shin=shin_frag('#3e5f4a'), shoe=shoe_frag('#8a5a3b', '#ffffff', False, True), hair=hair_front_frag('#f2c14e', 'short'),
    hair_back=hair_back_frag('#f2c14e', 'ponytail'))
# 10 knight
reg('10', torso=torso_frag('#b8c2cc', '<path d="M -9 -40 L 13 -40 L 14 9 L -9 9 Z" fill="#3d7bd8" stroke-width="2.2"/><path d="M 2.5 -32 L 2.5 -6 M -4 -22 L 9 -22" fill="none" stroke="#ffd84d" stroke-width="3.2"/>', '#8a5a3b'),
    sleeve=sleeve_frag('#b8c2cc', '#8a96a2'), forearm=forearm_frag('#b8c2cc', glove='#8a96a2'), thigh=thigh_frag('#b8c2cc'),
    shin=shin_frag('#b8c2cc', '#8a96a2'), shoe=shoe_frag('#8a96a2', '#6b7480', False, True), hair=hair_front_frag('#8a5a3b', 'short'))
# 11 dino
reg('11', torso=torso_frag('#6fbf5a', '<path d="M -2 -32 Q 10 -32 12 -16 Q 12 2 -2 4 Z" fill="#e8f0a0" stroke-width="2"/>'),
    sleeve=sleeve_frag('#6fbf5a'), forearm=forearm_frag('#6fbf5a', glove='#6fbf5a'), thigh=thigh_frag('#6fbf5a'),
    shin=shin_frag('#6fbf5a'), shoe=shoe_frag('#5aa646', '#ffffff', False), hair=hair_front_frag('#8a5a3b', 'curly'),
    back=tail_spikes())
# 12 pyjamas
stars = ''.join('<path d="M %s %s l 1.2 2.4 l 2.6 0.4 l -1.9 1.8 l 0.5 2.6 l -2.4 -1.3 l -2.4 1.3 l 0.5 -2.6 l -1.9 -1.8 l 2.6 -0.4 Z" fill="#ffd84d" stroke="none"/>' % (x, y) for x, y in ((-8, -34), (8, -26), (-4, -14), (12, -6)))
reg('12', torso=torso_frag('#a9c8f0', stars + '<path d="M 3 -38 L 3 7" fill="none" stroke-width="1.8"/><circle cx="5.5" cy="-28" r="1.2" fill="#ffffff" stroke="none"/><circle cx="5.5" cy="-16" r="1.2" fill="#ffffff" stroke="none"/>'),
    sleeve=sleeve_frag('#a9c8f0'), forearm=forearm_frag('#a9c8f0'), thigh=thigh_frag('#a9c8f0'), shin=shin_frag('#a9c8f0', '#8fb0dc'),
    shoe=g('<path d="M -7 -2 Q -6 -5 0 -5 Q 12 -4 15 3 L 15 7 L -7 7 Z" fill="#f59ac8"/><circle cx="9" cy="-1" r="2.6" fill="#ffffff" stroke-width="1.4"/>', 2.6),
    hair=hair_front_frag('#6a3d22', 'messy'))

# --- hats (head space, svg y down; the hair top is near y = -65)
HATS = []

def hat(name, frag, box):
    part(name, g(frag), box)
    HATS.append(name)

hat('hat_1', '<path d="M -27 -48 Q -28 -78 2 -78 Q 31 -78 30 -48 Z" fill="#e04848"/><path d="M 22 -50 Q 40 -52 50 -46 Q 42 -42 24 -44 Z" fill="#c83a3a"/><circle cx="2" cy="-78" r="3" fill="#ffffff" stroke-width="2"/><path d="M -8 -62 Q 2 -70 14 -66" fill="none" stroke="#ffffff" stroke-width="2.4" opacity="0.5"/>', (-30, -82, 52, -40))
hat('hat_2', '<path d="M -20 -54 L -22 -82 L -10 -68 L 2 -90 L 14 -68 L 26 -82 L 24 -54 Q 2 -50 -20 -54 Z" fill="#ffd84d"/><circle cx="2" cy="-62" r="3.4" fill="#e04848" stroke-width="1.8"/><circle cx="-12" cy="-60" r="2.4" fill="#5cc2b0" stroke-width="1.4"/><circle cx="16" cy="-60" r="2.4" fill="#5cc2b0" stroke-width="1.4"/><circle cx="2" cy="-90" r="2.4" fill="#ffffff" stroke-width="1.4"/>', (-24, -94, 28, -50))
hat('hat_3', '<path d="M -30 -56 Q 2 -64 34 -56 Q 38 -50 30 -50 Q 2 -56 -26 -50 Q -34 -50 -30 -56 Z" fill="#34343c"/><path d="M -18 -58 L -20 -100 Q 2 -106 24 -100 L 22 -58 Q 2 -62 -18 -58 Z" fill="#34343c"/><path d="M -19 -66 Q 2 -70 23 -66 L 23 -72 Q 2 -76 -19 -72 Z" fill="#e04848" stroke-width="2"/><path d="M -12 -96 L -12 -80" fill="none" stroke="#ffffff" stroke-width="2.4" opacity="0.35"/>', (-36, -108, 40, -46))
hat('hat_4', '<path d="M -28 -44 Q -30 -80 2 -80 Q 34 -80 32 -44 Z" fill="#4f8fe0"/><path d="M -14 -74 L -14 -50 M -2 -78 L -2 -50 M 10 -78 L 10 -50 M 22 -72 L 22 -50" fill="none" stroke="#3d74bd" stroke-width="2"/><path d="M -30 -52 Q 2 -58 34 -52 L 34 -42 Q 2 -48 -30 -42 Z" fill="#ffffff"/><circle cx="2" cy="-84" r="7" fill="#ffffff"/>', (-32, -92, 36, -38))
hat('hat_5', '<path d="M -44 -56 Q -30 -46 2 -50 Q 34 -46 48 -56 Q 48 -44 30 -42 Q 2 -40 -26 -42 Q -46 -44 -44 -56 Z" fill="#b3743f"/><path d="M -20 -50 Q -22 -82 -8 -84 Q 2 -78 12 -84 Q 26 -82 24 -50 Q 2 -54 -20 -50 Z" fill="#c98a52"/><path d="M -20 -56 Q 2 -60 24 -56 L 24 -52 Q 2 -56 -20 -52 Z" fill="#6a3d22" stroke-width="1.8"/>', (-48, -88, 52, -38))
hat('hat_6', '<path d="M -16 -56 L 8 -106 L 24 -54 Q 4 -48 -16 -56 Z" fill="#f59ac8"/><path d="M -8 -72 L 16 -66 M 0 -88 L 12 -84 M -12 -62 L 20 -56" fill="none" stroke="#ffd84d" stroke-width="3.4"/><circle cx="8" cy="-108" r="5.4" fill="#5cc2b0"/><path d="M -16 -56 Q 4 -48 24 -54" fill="none" stroke-width="3"/>', (-18, -116, 28, -48))
hat('hat_7', '<path d="M -20 -60 Q -36 -66 -30 -84 Q -24 -100 -6 -94 Q 2 -108 16 -98 Q 34 -100 34 -84 Q 40 -68 24 -60 Z" fill="#ffffff"/><path d="M -20 -48 L -20 -62 Q 2 -66 24 -62 L 24 -48 Q 2 -52 -20 -48 Z" fill="#ffffff"/><path d="M -4 -84 Q 0 -76 -2 -68 M 12 -86 Q 14 -76 12 -68" fill="none" stroke="#d8dde2" stroke-width="2"/>', (-34, -106, 40, -44))
hat('hat_8', '<path d="M -38 -54 Q -28 -62 -20 -80 Q 2 -92 26 -80 Q 34 -62 42 -54 Q 30 -48 2 -52 Q -26 -48 -38 -54 Z" fill="#2b2a33"/><path d="M -34 -54 Q 2 -60 38 -54" fill="none" stroke="#ffd84d" stroke-width="2.4"/><circle cx="3" cy="-70" r="5" fill="#ffffff" stroke-width="1.6"/><path d="M -3 -62 L 9 -58 M 9 -62 L -3 -58" fill="none" stroke="#ffffff" stroke-width="2"/><circle cx="1" cy="-71" r="1.2" fill="#2b2a33" stroke="none"/><circle cx="5" cy="-71" r="1.2" fill="#2b2a33" stroke="none"/>', (-40, -94, 44, -46))
hat('hat_9', '<path d="M -40 -52 Q 2 -64 46 -52 Q 46 -46 36 -46 Q 2 -52 -32 -46 Q -42 -46 -40 -52 Z" fill="#7d55c7"/><path d="M -18 -56 L 4 -100 Q 10 -112 -8 -118 Q 14 -118 18 -100 L 26 -56 Q 4 -60 -18 -56 Z" fill="#7d55c7"/><path d="M -16 -60 Q 4 -64 25 -60 L 24 -68 Q 4 -72 -14 -68 Z" fill="#f2c14e" stroke-width="2"/><path d="M 10 -84 l 1.4 2.8 l 3 0.4 l -2.2 2 l 0.6 3 l -2.8 -1.5 l -2.8 1.5 l 0.6 -3 l -2.2 -2 l 3 -0.4 Z" fill="#ffd84d" stroke-width="1.2"/>', (-44, -122, 50, -42))
flowers = ''
for i, (x, y, c) in enumerate(((-24, -50, '#f59ac8'), (-16, -60, '#ffd84d'), (-5, -65, '#ffffff'), (7, -66, '#f08a9c'), (18, -62, '#ffd84d'), (27, -54, '#f59ac8'))):
    flowers += '<ellipse cx="%s" cy="%s" rx="5" ry="3" fill="#6fbf5a" stroke-width="1.6" transform="rotate(%d %s %s)"/>' % (x + 4, y + 3, 30 * i - 60, x + 4, y + 3)
for x, y, c in ((-24, -50, '#f59ac8'), (-16, -60, '#ffd84d'), (-5, -65, '#ffffff'), (7, -66, '#f08a9c'), (18, -62, '#ffd84d'), (27, -54, '#f59ac8')):
    for a in range(5):
        ang = a * 72 * math.pi / 180
        flowers += '<circle cx="%s" cy="%s" r="3" fill="%s" stroke-width="1.6"/>' % (fmt(x + 3.4 * math.cos(ang)), fmt(y + 3.4 * math.sin(ang)), c)
    flowers += '<circle cx="%s" cy="%s" r="2" fill="#f2a33a" stroke-width="1.2"/>' % (x, y)
hat('hat_10', '<path d="M -26 -48 Q -20 -66 2 -68 Q 24 -66 30 -50" fill="none" stroke="#4c9a48" stroke-width="3"/>' + flowers, (-32, -74, 36, -42))
hat('hat_11', '<path d="M -28 -48 Q -30 -86 2 -86 Q 34 -86 32 -48 Z" fill="#ffd23f"/><path d="M -34 -48 Q 2 -56 40 -48 L 40 -44 Q 2 -50 -34 -44 Z" fill="#f2b82e"/><path d="M -4 -86 L -4 -50 M 8 -86 L 8 -50" fill="none" stroke="#e0a420" stroke-width="3"/><path d="M -18 -74 Q -12 -80 -6 -80" fill="none" stroke="#ffffff" stroke-width="2.4" opacity="0.6"/>', (-36, -90, 42, -40))
hat('hat_12', '<path d="M -20 -54 Q -22 -66 2 -68 Q 26 -66 24 -54" fill="none" stroke="#f59ac8" stroke-width="4"/><path d="M -12 -62 Q -26 -96 -14 -116 Q -2 -100 -2 -64 Z" fill="#ffffff"/><path d="M -10 -70 Q -18 -96 -13 -106 Q -6 -94 -6 -70 Z" fill="#f7b6cf" stroke="none"/><path d="M 6 -64 Q 8 -100 24 -114 Q 30 -92 16 -62 Z" fill="#ffffff"/><path d="M 9 -70 Q 12 -96 22 -104 Q 24 -90 14 -68 Z" fill="#f7b6cf" stroke="none"/>', (-28, -120, 32, -50))

# --- props
part('shadow', '<ellipse cx="0" cy="0" rx="30" ry="6" fill="#3b2a1e" opacity="0.2"/>', (-30, -6, 30, 6), 1)
part('shadow_wide', '<ellipse cx="0" cy="0" rx="62" ry="7" fill="#3b2a1e" opacity="0.2"/>', (-62, -7, 62, 7), 1)
part('pillow', g('<path d="M -28 -6 Q -30 -16 -16 -16 L 20 -16 Q 32 -16 30 -6 Q 32 6 20 6 L -16 6 Q -30 6 -28 -6 Z" fill="#ffffff"/><path d="M -18 -10 Q 0 -13 18 -10" fill="none" stroke="#d8dde2" stroke-width="2"/>'), (-30, -18, 32, 8))
part('blanket', g('<path d="M -48 -24 Q -40 -34 -20 -32 L 40 -30 Q 58 -28 58 -10 L 58 0 L -50 0 Q -56 -14 -48 -24 Z" fill="#8c7bd6"/><path d="M -30 -28 L -32 0 M -6 -31 L -8 0 M 18 -30 L 16 0 M 42 -28 L 40 0" fill="none" stroke="#a796ec" stroke-width="3"/><path d="M -50 -2 L 58 -2" fill="none" stroke-width="3"/>'), (-56, -36, 60, 2))
Z_PATH = 'M -6 -6 L 6 -6 L -6 6 L 6 6'
part('zzz', g('<path d="%s" fill="none" stroke="#ffffff" stroke-width="7"/><path d="%s" fill="none" stroke="#7a8fd6" stroke-width="3.4"/>' % (Z_PATH, Z_PATH)), (-8, -8, 8, 8))
HEART = 'M 0 7 C -12 -1 -9 -10 0 -5 C 9 -10 12 -1 0 7 Z'
part('heart', g('<path d="%s" fill="#f06a86" stroke-width="2.2"/><path d="M -5 -4 Q -6 -2 -4 0" fill="none" stroke="#ffffff" stroke-width="1.6" opacity="0.7"/>' % HEART), (-11, -10, 11, 8))
part('gamepad', g('<path d="M -14 -6 Q -16 -8 -10 -8 L 10 -8 Q 16 -8 15 -2 L 17 6 Q 17 10 12 9 L 7 4 L -7 4 L -12 9 Q -17 10 -16 6 Z" fill="#4f5566"/><path d="M -10 -3 L -4 -3 M -7 -6 L -7 0" fill="none" stroke="#ffffff" stroke-width="1.8"/><circle cx="6" cy="-4" r="1.7" fill="#e04848" stroke="none"/><circle cx="10" cy="-1" r="1.7" fill="#5cc2b0" stroke="none"/>', 2.2), (-18, -10, 18, 11))
part('toothbrush', g('<path d="M 0 4 L 0 -12" fill="none" stroke-width="6"/><path d="M 0 4 L 0 -12" fill="none" stroke="#5cc2b0" stroke-width="3"/><rect x="-3" y="-19" width="6.5" height="8" rx="2" fill="#ffffff" stroke-width="1.6"/>', 2), (-5, -21, 5, 7))
part('foam', g('<circle cx="0" cy="0" r="3.6" fill="#ffffff" stroke-width="1.4"/><circle cx="6" cy="-4" r="2.6" fill="#ffffff" stroke-width="1.4"/><circle cx="3" cy="5" r="2.2" fill="#ffffff" stroke-width="1.4"/><circle cx="-5" cy="-5" r="2" fill="#dff4fb" stroke-width="1.2"/>'), (-8, -10, 10, 8))

# --- vehicles (root space, svg y down)
def wheel(r, tyre='#3a3a3a', hub='#d8dde2', spokes=4):
    s = '<circle cx="0" cy="0" r="%s" fill="%s"/>' % (r, tyre)
    s += '<circle cx="0" cy="0" r="%s" fill="%s" stroke-width="2"/>' % (fmt(r * 0.55), hub)
    for i in range(spokes):
        a = i * math.pi / spokes
        s += '<path d="M %s %s L %s %s" fill="none" stroke-width="1.6"/>' % (fmt(-r * 0.55 * math.cos(a)), fmt(-r * 0.55 * math.sin(a)), fmt(r * 0.55 * math.cos(a)), fmt(r * 0.55 * math.sin(a)))
    s += '<circle cx="0" cy="0" r="%s" fill="#8a96a2" stroke-width="1.4"/>' % fmt(max(1.6, r * 0.14))
    return g(s, 2.6)

# 1 scooter: deck at y 10..15 (svg -15..-10), wheels r 7 at x -26 / 30
part('vehicle_1_scooter', g('<path d="M -20 -16 L 22 -16 Q 28 -16 28 -10 L -20 -10 Q -24 -13 -20 -16 Z" fill="#5cc2b0"/>'
     '<path d="M 30 -7 L 22 -82" fill="none" stroke-width="7"/><path d="M 30 -7 L 22 -82" fill="none" stroke="#9aa4b0" stroke-width="3.4"/>'
     '<path d="M 14 -82 L 30 -82" fill="none" stroke-width="7"/><path d="M 14 -82 L 30 -82" fill="none" stroke="#e04848" stroke-width="3.4"/>'
     '<path d="M -18 -12 L -15 -7" fill="none" stroke-width="3"/>', 2.6), (-26, -86, 34, -4))
part('vehicle_1_wheel', wheel(7, spokes=3), (-8, -8, 8, 8), 2)
# 2 bicycle: wheels r 19 at (-32, 20) / (38, 20); crank at (2, 26); saddle near (-12, 58); bars near (30, 80)
part('vehicle_2_frame', g('<path d="M -32 -20 L 2 -26 L -8 -54 Z M 2 -26 L 30 -58 L -8 -54 M 30 -58 L 38 -20 M -32 -20 L -8 -54" fill="none" stroke-width="7"/>'
     '<path d="M -32 -20 L 2 -26 L -8 -54 Z M 2 -26 L 30 -58 L -8 -54 M 30 -58 L 38 -20 M -32 -20 L -8 -54" fill="none" stroke="#e04848" stroke-width="3.6"/>'
     '<path d="M 30 -58 L 28 -76 L 22 -80" fill="none" stroke-width="6"/><path d="M 30 -58 L 28 -76 L 22 -80" fill="none" stroke="#9aa4b0" stroke-width="2.8"/>'
     '<path d="M -20 -58 Q -12 -62 -2 -59 Q -4 -54 -12 -54 Q -20 -54 -20 -58 Z" fill="#34343c"/><path d="M -10 -54 L -8 -50" fill="none" stroke-width="3"/>'
     '<circle cx="20" cy="-80" r="3.4" fill="#34343c" stroke-width="2"/>', 2.4), (-36, -86, 42, -16))
part('vehicle_2_wheel', wheel(19, spokes=6), (-20, -20, 20, 20), 2)
part('vehicle_2_crank', g('<circle cx="0" cy="0" r="5" fill="#9aa4b0" stroke-width="2"/><path d="M 0 -9 L 0 9" fill="none" stroke-width="4.6"/><path d="M 0 -9 L 0 9" fill="none" stroke="#9aa4b0" stroke-width="2"/><rect x="-5" y="-11" width="10" height="4" rx="1.5" fill="#34343c" stroke-width="1.6"/><rect x="-5" y="7" width="10" height="4" rx="1.5" fill="#34343c" stroke-width="1.6"/>', 2), (-6, -12, 6, 12), 2)
# 3 toy car: body x -50..58, y 8..50; wheels r 12 at (-30, 12) / (36, 12)
part('vehicle_3_seat', g('<path d="M -44 -20 L -40 -62 Q -38 -70 -30 -68 L -26 -66 Q -22 -64 -24 -56 L -26 -20 Z" fill="#c83a3a"/>', 2.6), (-46, -72, -20, -18))
part('vehicle_3_body', g('<path d="M -52 -14 Q -54 -44 -40 -48 L -22 -48 Q -18 -36 -4 -36 L 18 -36 Q 28 -36 34 -44 L 44 -44 Q 58 -44 60 -28 L 60 -14 Q 60 -8 54 -8 L -46 -8 Q -52 -8 -52 -14 Z" fill="#e04848"/>'
     '<path d="M 34 -44 L 20 -64" fill="none" stroke-width="4"/><ellipse cx="18" cy="-66" rx="3.5" ry="8" fill="none" stroke-width="6" transform="rotate(-30 18 -66)"/><ellipse cx="18" cy="-66" rx="3.5" ry="8" fill="none" stroke="#34343c" stroke-width="2.6" transform="rotate(-30 18 -66)"/>'
     '<circle cx="54" cy="-30" r="4" fill="#ffd84d" stroke-width="2"/><path d="M -46 -30 L 40 -30" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.6"/>'
     '<path d="M -40 -42 Q -32 -44 -28 -40" fill="none" stroke="#ffffff" stroke-width="2.4" opacity="0.6"/><circle cx="6" cy="-24" r="7" fill="#ffffff" stroke-width="2"/><path d="M 6 -28 L 6 -20" fill="none" stroke="#e04848" stroke-width="2.6"/>', 2.8), (-56, -76, 64, -4))
part('vehicle_3_wheel', wheel(12, spokes=3), (-13, -13, 13, 13), 2)
# 4 hoverboard: board y 14..24 x -38..40
part('vehicle_4_board', g('<path d="M -36 -24 L 36 -24 Q 44 -24 44 -18 Q 44 -12 36 -12 L -36 -12 Q -44 -12 -44 -18 Q -44 -24 -36 -24 Z" fill="#7d55c7"/>'
     '<path d="M -30 -20 L 30 -20" fill="none" stroke="#b497ee" stroke-width="2.6"/><circle cx="-30" cy="-12" r="4" fill="#5cf0e0" stroke-width="2"/><circle cx="30" cy="-12" r="4" fill="#5cf0e0" stroke-width="2"/>', 2.6), (-46, -26, 46, -7))
part('vehicle_4_glow', '<ellipse cx="0" cy="-6" rx="36" ry="6" fill="#5cf0e0" opacity="0.45"/><ellipse cx="0" cy="-6" rx="22" ry="3.5" fill="#c8fff8" opacity="0.6"/>', (-36, -12, 36, 0), 1)
part('vehicle_4_lines', g('<path d="M -48 -40 L -66 -40 M -44 -56 L -70 -56 M -50 -24 L -62 -24" fill="none" stroke="#8fd0ee" stroke-width="3.4" opacity="0.9"/>', 0), (-72, -60, -42, -20))

# --- the character rig
BONES = [
    ('body', 'root', (0, 0)),
    ('hip', 'body', (0, HIP_Y)),
    ('torso', 'hip', (0, 0)),
    ('head', 'torso', (0, NECK)),
    ('arm_back_upper', 'torso', (-3, SHOULDER)),
    ('arm_back_lower', 'arm_back_upper', (0, -UPPER)),
    ('arm_front_upper', 'torso', (3, SHOULDER)),
    ('arm_front_lower', 'arm_front_upper', (0, -UPPER)),
    ('thigh_back', 'hip', (-3, 0)),
    ('shin_back', 'thigh_back', (0, -THIGH)),
    ('shoe_back', 'shin_back', (0, -SHIN)),
    ('thigh_front', 'hip', (3, 0)),
    ('shin_front', 'thigh_front', (0, -THIGH)),
    ('shoe_front', 'shin_front', (0, -SHIN)),
    ('vehicle', 'root', (0, 0)),
]
REST_ROT = {}
BACK_TINT = '#E6DED8'

# slot: (name, bone, setup attachment, extra)
SLOTS = [
    ('shadow', 'root', 'shadow', {}),
    ('vehicle_4_glow', 'vehicle', None, {}),
    ('vehicle_4_lines', 'vehicle', None, {}),
    ('vehicle_1_scooter', 'vehicle', None, {}),
    ('vehicle_1_wheel_back', 'vehicle', None, {'position': [-15, 7]}),
    ('vehicle_1_wheel_front', 'vehicle', None, {'position': [30, 7]}),
    ('vehicle_2_wheel_back', 'vehicle', None, {'position': [-32, 20]}),
    ('vehicle_2_wheel_front', 'vehicle', None, {'position': [38, 20]}),
    ('vehicle_3_seat', 'vehicle', None, {}),
    ('vehicle_4_board', 'vehicle', None, {}),
    ('pillow', 'root', None, {}),
    ('back_extra', 'torso', None, {}),
    ('hair_back', 'head', None, {}),
    ('arm_back_lower', 'arm_back_lower', 'forearm', {'color': BACK_TINT}),
    ('arm_back_upper', 'arm_back_upper', 'sleeve', {'color': BACK_TINT}),
    ('shin_back', 'shin_back', 'shin', {'color': BACK_TINT}),
    ('thigh_back', 'thigh_back', 'thigh', {'color': BACK_TINT}),
    ('shoe_back', 'shoe_back', 'shoe', {'color': BACK_TINT}),
    ('vehicle_2_frame', 'vehicle', None, {}),
    ('vehicle_2_crank', 'vehicle', None, {'position': [2, 26]}),
    ('torso', 'torso', 'torso', {}),
    ('shin_front', 'shin_front', 'shin', {}),
    ('thigh_front', 'thigh_front', 'thigh', {}),
    ('shoe_front', 'shoe_front', 'shoe', {}),
    ('skirt', 'hip', None, {}),
    ('vehicle_3_body', 'vehicle', None, {}),
    ('vehicle_3_wheel_back', 'vehicle', None, {'position': [-30, 12]}),
    ('vehicle_3_wheel_front', 'vehicle', None, {'position': [36, 12]}),
    ('blanket', 'root', None, {}),
    ('head', 'head', 'head', {}),
    ('eyes', 'head', 'eyes_open', {}),
    ('mouth', 'head', 'mouth_smile', {}),
    ('hair_front', 'head', 'hair_front', {}),
    ('hat', 'head', None, {}),
    ('foam', 'head', None, {'position': [22, 14]}),
    ('arm_front_lower', 'arm_front_lower', 'forearm', {}),
    ('arm_front_upper', 'arm_front_upper', 'sleeve', {}),
    ('gamepad', 'arm_front_lower', None, {'position': [0, -LOWER - 3]}),
    ('toothbrush', 'arm_front_lower', None, {'position': [0, -LOWER]}),
    ('heart_1', 'root', None, {}),
    ('heart_2', 'root', None, {}),
    ('zzz_1', 'root', None, {}),
    ('zzz_2', 'root', None, {}),
]
# slots an animation switches: each animation keys every one of them, so nothing leaks between them
PROP_SLOTS = ['vehicle_4_glow', 'vehicle_4_lines', 'vehicle_1_scooter', 'vehicle_1_wheel_back', 'vehicle_1_wheel_front',
              'vehicle_2_wheel_back', 'vehicle_2_wheel_front', 'vehicle_3_seat', 'vehicle_4_board', 'pillow',
              'vehicle_2_frame', 'vehicle_2_crank', 'vehicle_3_body', 'vehicle_3_wheel_back', 'vehicle_3_wheel_front',
              'blanket', 'foam', 'gamepad', 'toothbrush', 'heart_1', 'heart_2', 'zzz_1', 'zzz_2', 'shadow']
FACE_SLOTS = {'eyes': 'eyes_open', 'mouth': 'mouth_smile'}

# attachment name -> part picture
ATTACH = {
    'shadow': 'shadow', 'shadow_wide': 'shadow_wide', 'pillow': 'pillow', 'blanket': 'blanket', 'zzz': 'zzz', 'heart': 'heart',
    'gamepad': 'gamepad', 'toothbrush': 'toothbrush', 'foam': 'foam', 'head': 'head',
    'vehicle_1_scooter': 'vehicle_1_scooter', 'vehicle_1_wheel': 'vehicle_1_wheel',
    'vehicle_2_frame': 'vehicle_2_frame', 'vehicle_2_wheel': 'vehicle_2_wheel', 'vehicle_2_crank': 'vehicle_2_crank',
    'vehicle_3_seat': 'vehicle_3_seat', 'vehicle_3_body': 'vehicle_3_body', 'vehicle_3_wheel': 'vehicle_3_wheel',
    'vehicle_4_board': 'vehicle_4_board', 'vehicle_4_glow': 'vehicle_4_glow', 'vehicle_4_lines': 'vehicle_4_lines',
}
for p in PARTS:
    if p.startswith(('torso', 'sleeve', 'forearm', 'thigh', 'shin', 'shoe', 'hair_', 'skirt', 'back_', 'eyes_', 'mouth_', 'hat_')):
        ATTACH[p] = p
SLOT_ATTACH_DEFAULT = {'vehicle_1_wheel_back': 'vehicle_1_wheel', 'vehicle_1_wheel_front': 'vehicle_1_wheel',
                       'vehicle_2_wheel_back': 'vehicle_2_wheel', 'vehicle_2_wheel_front': 'vehicle_2_wheel',
                       'vehicle_3_wheel_back': 'vehicle_3_wheel', 'vehicle_3_wheel_front': 'vehicle_3_wheel',
                       'heart_1': 'heart', 'heart_2': 'heart', 'zzz_1': 'zzz', 'zzz_2': 'zzz'}

# ------------------------------------------------------------ kinematics
BONE_INDEX = {b[0]: b for b in BONES}

def fk(pose):
    """pose: bone -> dict(pos=(x,y), rot=deg). Returns world bone -> (x, y, angle)."""
    world = {'root': (0.0, 0.0, 0.0)}
    for name, parent, rest in BONES:
        p = pose.get(name, {})
        px, py = p.get('pos', rest)
        r = p.get('rot', 0.0)
        wx, wy, wa = world[parent]
        ca, sa = math.cos(math.radians(wa)), math.sin(math.radians(wa))
        world[name] = (wx + ca * px - sa * py, wy + sa * px + ca * py, wa + r)
    return world

def ik2(base, parent_angle, l1, l2, target, bend):
    """Angles (relative) of a two-segment limb pointing down at rest. bend +1: joint bends
    with the end going forward (elbow); -1: backward (knee)."""
    dx, dy = target[0] - base[0], target[1] - base[1]
    d = math.hypot(dx, dy)
    d = min(max(d, abs(l1 - l2) + 0.01), l1 + l2 - 0.01)
    # angle of the limb's down axis to reach direction: rest direction is (0,-1) rotated by world angle
    reach = math.degrees(math.atan2(dx, -dy))  # ccw angle from straight down
    a1 = math.degrees(math.acos((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)))
    a2 = math.degrees(math.acos((l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2)))
    # elbow (bend +1): upper goes less forward, lower rotates forward
    upper = reach - bend * a1
    lower = bend * (180 - a2)
    return upper - parent_angle, lower

def solve_limb(pose, upper, lower, target, bend, l1, l2):
    w = fk(pose)
    parent = BONE_INDEX[upper][1]
    bx, by, _ = w[upper]
    pa = w[parent][2]
    u, l = ik2((bx, by), pa, l1, l2, target, bend)
    pose.setdefault(upper, {})['rot'] = u
    pose.setdefault(lower, {})['rot'] = l

def leg_to(pose, side, ankle, tilt=0.0):
    solve_limb(pose, 'thigh_' + side, 'shin_' + side, ankle, -1, THIGH, SHIN)
    # the shoe keeps to the ground (tilt: its own angle in the world)
    setp(pose, 'shoe_' + side, rot=tilt - fk(pose)['shin_' + side][2])

def arm_to(pose, side, wrist):
    solve_limb(pose, 'arm_%s_upper' % side, 'arm_%s_lower' % side, wrist, +1, UPPER, LOWER)

def setp(pose, bone, **kw):
    pose.setdefault(bone, {}).update(kw)

def rest_pos(bone):
    return BONE_INDEX[bone][2]

# ------------------------------------------------------------ animations
TAU = 2 * math.pi

def standing(pose, hip_dy=0.0, lean=0.0, body=(0, 0)):
    setp(pose, 'body', pos=body)
    setp(pose, 'hip', pos=(0, HIP_Y + hip_dy))
    setp(pose, 'torso', rot=lean)

def a_idle(t, d):
    ph = TAU * t / d
    p = {}
    standing(p, hip_dy=-0.8 + 0.8 * math.cos(ph))
    setp(p, 'head', rot=2 * math.sin(ph))
    setp(p, 'torso', rot=1.2 * math.sin(ph))
    leg_to(p, 'back', (-4, 7)); leg_to(p, 'front', (5, 7))
    setp(p, 'arm_back_upper', rot=6 + 3 * math.sin(ph)); setp(p, 'arm_back_lower', rot=12)
    setp(p, 'arm_front_upper', rot=-4 - 3 * math.sin(ph)); setp(p, 'arm_front_lower', rot=14)
    s = {'eyes': 'eyes_closed' if 1.9 <= t < 2.05 else 'eyes_open', 'mouth': 'mouth_smile'}
    return p, s, {}

def walk_legs(p, ph, stride=11, lift=6):
    # the feet move on the ground backwards while planted, swing forward lifted
    for side, off in (('front', 0.0), ('back', math.pi)):
        q = (ph + off) % TAU
        if q < math.pi:  # stance: from +stride to -stride
            x = stride * math.cos(q)
            y = 7
        else:  # swing
            x = -stride * math.cos(q - math.pi) * -1
            x = stride * math.cos(q)
            y = 7 + lift * math.sin(q - math.pi)
        leg_to(p, side, (x + (2 if side == 'front' else -2), y), (y - 7) * 1.6)

def a_move(t, d):
    ph = TAU * t / d
    p = {}
    standing(p, hip_dy=-1.0 - 1.0 * math.cos(2 * ph), lean=-4)
    setp(p, 'head', rot=3 + 1.5 * math.cos(2 * ph))
    walk_legs(p, ph)
    setp(p, 'arm_front_upper', rot=-26 * math.cos(ph)); setp(p, 'arm_front_lower', rot=22 + 10 * math.sin(ph))
    setp(p, 'arm_back_upper', rot=26 * math.cos(ph)); setp(p, 'arm_back_lower', rot=22 - 10 * math.sin(ph))
    return p, {'eyes': 'eyes_open', 'mouth': 'mouth_grin' if False else 'mouth_smile'}, {}

def a_sleep(t, d):
    ph = TAU * t / d
    p = {}
    setp(p, 'body', pos=(40, 0))
    setp(p, 'hip', pos=(0, 22 + 0.8 * math.sin(ph)), rot=84)
    setp(p, 'torso', rot=4 + 1.2 * math.sin(ph))
    setp(p, 'head', rot=-38 + 1.5 * math.sin(ph))
    setp(p, 'thigh_back', rot=70); setp(p, 'shin_back', rot=-96)
    setp(p, 'thigh_front', rot=60); setp(p, 'shin_front', rot=-84)
    setp(p, 'shoe_back', rot=10); setp(p, 'shoe_front', rot=14)
    setp(p, 'arm_back_upper', rot=20); setp(p, 'arm_back_lower', rot=20)
    setp(p, 'arm_front_upper', rot=14 + 2 * math.sin(ph)); setp(p, 'arm_front_lower', rot=16)
    s = {'eyes': 'eyes_closed', 'mouth': 'mouth_open', 'pillow': 'pillow', 'blanket': 'blanket', 'shadow': 'shadow_wide',
         'zzz_1': 'zzz', 'zzz_2': 'zzz'}
    w = fk(p)
    hx = w['head'][0]
    # a cape, a tail or long hair would hang through the floor: tucked away while lying
    sl = {'pillow': dict(pos=(hx - 16, 10)), 'blanket': dict(pos=(hx + 62, 12)), 'back_extra': dict(alpha=0), 'hair_back': dict(alpha=0)}
    for i, slot in enumerate(('zzz_1', 'zzz_2')):
        q = ((t / d) + 0.5 * i) % 1.0
        sl[slot] = dict(pos=(hx + 20 + 14 * q + 6 * math.sin(TAU * q), 72 + 46 * q), alpha=min(1, 4 * q) * min(1, 4 * (1 - q)),
                        scale=0.7 + 0.6 * q)
    return p, s, sl

def a_sit(t, d):
    ph = TAU * t / d
    p = {}
    setp(p, 'body', pos=(0, 0))
    setp(p, 'hip', pos=(-4, 36 + 0.5 * math.sin(2 * ph)))
    setp(p, 'torso', rot=5 + 1 * math.sin(ph))
    setp(p, 'head', rot=3 * math.sin(ph))
    setp(p, 'thigh_back', rot=84); setp(p, 'shin_back', rot=-84 + 14 * math.sin(ph + 1.5))
    setp(p, 'thigh_front', rot=88); setp(p, 'shin_front', rot=-88 - 14 * math.sin(ph))
    setp(p, 'shoe_back', rot=0); setp(p, 'shoe_front', rot=0)
    w = fk(p)
    hx, hy, _ = w['hip']
    arm_to(p, 'front', (hx + 22, hy + 8)); arm_to(p, 'back', (hx + 18, hy + 8))
    s = {'eyes': 'eyes_closed' if 1.5 <= t < 1.62 else 'eyes_open', 'mouth': 'mouth_smile'}
    return p, s, {}

def a_play(t, d):
    ph = TAU * t / d
    p = {}
    bounce = abs(math.sin(ph))
    standing(p, hip_dy=-3 + 2.5 * bounce, lean=2)
    setp(p, 'head', rot=-6 + 3 * math.sin(2 * ph))
    leg_to(p, 'back', (-5, 7)); leg_to(p, 'front', (6, 7))
    w = fk(p)
    tx, ty, _ = w['torso']
    pad = (tx + 22 + 1.2 * math.sin(2 * ph), ty + 22 + 2 * math.sin(2 * ph))
    arm_to(p, 'front', (pad[0] - 2, pad[1])); arm_to(p, 'back', (pad[0] - 8, pad[1] + 1))
    s = {'eyes': 'eyes_happy' if (t / d) % 0.5 < 0.25 else 'eyes_open', 'mouth': 'mouth_grin', 'gamepad': 'gamepad'}
    fa = fk(p)['arm_front_lower'][2]
    sl = {'gamepad': dict(rot=-fa + 6 * math.sin(2 * ph))}
    return p, s, sl

def a_wash(t, d):
    ph = TAU * t / d
    p = {}
    standing(p, hip_dy=-0.6 + 0.6 * math.cos(ph), lean=0)
    setp(p, 'head', rot=4)
    leg_to(p, 'back', (-4, 7)); leg_to(p, 'front', (5, 7))
    w = fk(p)
    hx, hy, ha = w['head']
    # the mouth in world space
    mx, my = hx + 19, hy + 17
    arm_to(p, 'front', (hx + 25 + 2.5 * math.sin(2 * ph), hy + 5))
    arm_to(p, 'back', (hx - 2, hy - 30))
    s = {'eyes': 'eyes_happy', 'mouth': 'mouth_brush', 'toothbrush': 'toothbrush', 'foam': 'foam'}
    w2 = fk(p)
    fa = w2['arm_front_lower'][2]
    sl = {'toothbrush': dict(rot=35 - fa), 'foam': dict(scale=0.9 + 0.25 * abs(math.sin(2 * ph)))}
    return p, s, sl

def a_love(t, d):
    ph = TAU * t / d
    p = {}
    setp(p, 'body', pos=(12, 0))
    setp(p, 'hip', pos=(0, 27))
    setp(p, 'torso', rot=-16 + 1.5 * math.sin(ph))
    setp(p, 'head', rot=10 + 2 * math.sin(ph))
    # kneeling on the back knee, the front foot flat
    w = fk(p)
    hx, hy, ha = w['thigh_back']
    kx, ky = 2.0, 6.0
    th = math.degrees(math.atan2(kx - hx, -(ky - hy)))
    setp(p, 'thigh_back', rot=th - w['hip'][2])
    setp(p, 'shin_back', rot=-90 - th)
    setp(p, 'shoe_back', rot=-70)
    leg_to(p, 'front', (18, 7))
    arm_to(p, 'front', (51 + 5 * math.sin(ph), 68 - 3 * abs(math.cos(ph))))
    arm_to(p, 'back', (28, 40))
    s = {'eyes': 'eyes_happy', 'mouth': 'mouth_grin', 'heart_1': 'heart', 'heart_2': 'heart'}
    sl = {}
    for i, slot in enumerate(('heart_1', 'heart_2')):
        q = ((t / d) + 0.5 * i) % 1.0
        sl[slot] = dict(pos=(56 + 12 * i + 5 * math.sin(TAU * q), 112 + 36 * q), alpha=min(1, 4 * q) * min(1, 4 * (1 - q)),
                        scale=0.8 + 0.5 * q)
    return p, s, sl

VEH_SHOW = {
    1: {'vehicle_1_scooter': 'vehicle_1_scooter', 'vehicle_1_wheel_back': 'vehicle_1_wheel', 'vehicle_1_wheel_front': 'vehicle_1_wheel'},
    2: {'vehicle_2_frame': 'vehicle_2_frame', 'vehicle_2_wheel_back': 'vehicle_2_wheel', 'vehicle_2_wheel_front': 'vehicle_2_wheel', 'vehicle_2_crank': 'vehicle_2_crank', 'shadow': 'shadow_wide'},
    3: {'vehicle_3_seat': 'vehicle_3_seat', 'vehicle_3_body': 'vehicle_3_body', 'vehicle_3_wheel_back': 'vehicle_3_wheel', 'vehicle_3_wheel_front': 'vehicle_3_wheel', 'shadow': 'shadow_wide'},
    4: {'vehicle_4_board': 'vehicle_4_board', 'vehicle_4_glow': 'vehicle_4_glow'},
}

def veh(n, moving):
    def f(t, d):
        ph = TAU * t / d
        p = {}
        s = {'eyes': 'eyes_open', 'mouth': 'mouth_grin' if moving else 'mouth_smile'}
        s.update(VEH_SHOW[n])
        sl = {}
        spin = -360 * t / d
        if n == 1:
            lift = 12
            standing(p, hip_dy=(-1 + 0.6 * math.cos(ph) if not moving else -9 - 2.5 * math.cos(TAU * t / d)), lean=-12 if moving else -3, body=(0, lift))
            setp(p, 'head', rot=4)
            front = (6, 7 + lift)
            if moving:
                # back foot kicks along the ground
                q = (t / d)
                if q < 0.5:
                    k = q / 0.5
                    back = (-10 - 22 * k, 9 + 2 * math.sin(math.pi * k))
                else:
                    k = (q - 0.5) / 0.5
                    back = (-32 + 24 * k, 9 + 14 * math.sin(math.pi * k) + (lift - 2) * k * k)
            else:
                back = (-8, 7 + lift)
            leg_to(p, 'front', front); leg_to(p, 'back', back)
            arm_to(p, 'front', (22, 82)); arm_to(p, 'back', (18, 82))
            if moving:
                sl['vehicle_1_wheel_back'] = dict(rot=spin); sl['vehicle_1_wheel_front'] = dict(rot=spin)
        elif n == 2:
            setp(p, 'body', pos=(-12, 14))
            setp(p, 'hip', pos=(0, HIP_Y + (0.5 * math.cos(ph) if not moving else 0.6 * math.cos(2 * ph))))
            setp(p, 'torso', rot=-22)
            setp(p, 'head', rot=14)
            crank = (2, 26)
            ang = (math.radians(-360 * t / d) if moving else math.radians(-30)) + math.pi / 2
            for side, off in (('front', 0.0), ('back', math.pi)):
                px = crank[0] + 9 * math.cos(ang + off)
                py = crank[1] + 9 * math.sin(ang + off)
                leg_to(p, side, (px - 2, py + 8))
                setp(p, 'shoe_' + side, rot=-fk(p)['shin_' + side][2])
            arm_to(p, 'front', (22, 80)); arm_to(p, 'back', (19, 80))
            sl['vehicle_2_crank'] = dict(rot=(spin if moving else -30))
            if moving:
                sl['vehicle_2_wheel_back'] = dict(rot=spin); sl['vehicle_2_wheel_front'] = dict(rot=spin)
        elif n == 3:
            bob = (1.2 * abs(math.sin(2 * ph)) if moving else 0.5 * math.sin(ph))
            setp(p, 'vehicle', pos=(0, bob))
            setp(p, 'body', pos=(-18, bob))
            setp(p, 'hip', pos=(0, 26))
            setp(p, 'torso', rot=-4 + (1.5 * math.sin(2 * ph) if moving else 0))
            setp(p, 'head', rot=2 + (2 * math.sin(ph) if moving else 0))
            setp(p, 'thigh_back', rot=86); setp(p, 'shin_back', rot=-20)
            setp(p, 'thigh_front', rot=90); setp(p, 'shin_front', rot=-20)
            arm_to(p, 'front', (16, 65 + bob)); arm_to(p, 'back', (12, 67 + bob))
            if moving:
                sl['vehicle_3_wheel_back'] = dict(rot=spin); sl['vehicle_3_wheel_front'] = dict(rot=spin)
        else:
            bob = 3 * math.sin(ph)
            setp(p, 'vehicle', pos=(0, 6 + bob))
            standing(p, hip_dy=-2, lean=(-10 if moving else 0), body=(0, 24 + 6 + bob - 7))
            setp(p, 'head', rot=(6 if moving else 2 * math.sin(ph)))
            leg_to(p, 'back', (-13, 24 + 6 + bob)); leg_to(p, 'front', (14, 24 + 6 + bob))
            if moving:
                setp(p, 'arm_back_upper', rot=-40); setp(p, 'arm_back_lower', rot=10)
                setp(p, 'arm_front_upper', rot=-30); setp(p, 'arm_front_lower', rot=20)
                s['vehicle_4_lines'] = 'vehicle_4_lines'
                sl['vehicle_4_lines'] = dict(alpha=0.6 + 0.4 * math.sin(2 * ph), pos=(4 * math.sin(2 * ph), 0))
            else:
                setp(p, 'arm_back_upper', rot=30); setp(p, 'arm_back_lower', rot=20)
                setp(p, 'arm_front_upper', rot=-24); setp(p, 'arm_front_lower', rot=20)
            sl['vehicle_4_glow'] = dict(alpha=0.7 + 0.3 * math.sin(ph), scale=(1 - 0.05 * bob, 1))
            sl['shadow'] = dict(scale=1 - 0.04 * bob)
        return p, s, sl
    return f

ANIMS = [
    ('idle', 2.4, a_idle, 24),
    ('move', 0.8, a_move, 16),
    ('sleep', 3.0, a_sleep, 24),
    ('focus_sit', 2.0, a_sit, 16),
    ('focus_play', 1.0, a_play, 16),
    ('focus_wash', 1.2, a_wash, 16),
    ('love_pet', 1.4, a_love, 16),
]
for n, (di, dm) in {1: (2.0, 0.9), 2: (2.0, 0.8), 3: (1.6, 0.6), 4: (1.6, 1.0)}.items():
    ANIMS.append(('vehicle_%d_idle' % n, di, veh(n, False), 16))
    ANIMS.append(('vehicle_%d_move' % n, dm, veh(n, True), 24 if n == 2 else 16))

def r2(v):
    return round(v, 2)

def build_anim(fn, d, n):
    times = [d * i / n for i in range(n + 1)]
    samples = [fn(t if i < n else 0.0, d) for i, t in enumerate(times)]  # the last key repeats the first
    bones = {}
    for bname, parent, rest in BONES:
        pos = [s[0].get(bname, {}).get('pos', rest) for s in samples]
        rot = [s[0].get(bname, {}).get('rot', 0.0) for s in samples]
        e = {}
        if any(abs(a - b) > 0.01 for q in pos for a, b in zip(q, rest)):
            e['position'] = [[r2(t), [r2(q[0]), r2(q[1])]] for t, q in zip(times, pos)]
        if any(abs(r) > 0.01 for r in rot):
            # unwrap so that interpolation takes the short way
            un = [rot[0]]
            for r in rot[1:]:
                while r - un[-1] > 180: r -= 360
                while r - un[-1] < -180: r += 360
                un.append(r)
            un[-1] = un[0]
            e['rotation'] = [[r2(t), r2(r)] for t, r in zip(times, un)]
        if e:
            bones[bname] = e
    slots = {}
    # attachments: stepped keys; every switched slot keyed from 0
    all_switch = PROP_SLOTS + list(FACE_SLOTS)
    for slot in all_switch:
        keys = []
        last = object()
        for t, s in zip(times[:-1], samples[:-1]):
            default = FACE_SLOTS.get(slot, 'shadow' if slot == 'shadow' else None)
            v = s[1].get(slot, default)
            if v != last:
                keys.append([r2(t), v])
                last = v
        slots.setdefault(slot, {})['attachment'] = keys
    # slot transforms
    names = set()
    for s in samples:
        names.update(s[2].keys())
    slot_rest = {sl[0]: sl[3] for sl in SLOTS}
    for slot in sorted(names):
        e = {}
        vals = [s[2].get(slot, {}) for s in samples]
        rest = slot_rest[slot].get('position', [0, 0])
        if any('pos' in v for v in vals):
            e['position'] = [[r2(t), [r2(v.get('pos', rest)[0]), r2(v.get('pos', rest)[1])]] for t, v in zip(times, vals)]
        if any('rot' in v for v in vals):
            if all(abs(v.get('rot', 0) - vals[0].get('rot', 0)) < 1e-6 for v in vals) :
                e['rotation'] = [[0, r2(vals[0].get('rot', 0))]]
            elif slot.startswith('vehicle_') and ('wheel' in slot or 'crank' in slot):
                # a spin: two keys, linear
                e['rotation'] = [[0, 0], [r2(d), -360]]
            else:
                e['rotation'] = [[r2(t), r2(v.get('rot', 0))] for t, v in zip(times, vals)]
        if any('alpha' in v for v in vals):
            e['alpha'] = [[r2(t), r2(max(0.0, min(1.0, v.get('alpha', 1))))] for t, v in zip(times, vals)]
        if any('scale' in v for v in vals):
            def sc(v):
                s = v.get('scale', 1)
                return [r2(s[0]), r2(s[1])] if isinstance(s, tuple) else r2(s)
            e['scale'] = [[r2(t), sc(v)] for t, v in zip(times, vals)]
        slots.setdefault(slot, {}).update(e)
    return {'duration': d, 'bones': bones, 'slots': slots}

def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write(text)

def attachment_entry(pname, folder):
    frag, box = PARTS[pname]
    x0, y0, x1, y1 = box
    return {'sprite': 'Sprites/%s/%s.svg' % (folder, pname), 'offset': [r2((x0 + x1) / 2), r2(-(y0 + y1) / 2)]}

def build_character():
    used_parts = set(ATTACH.values())
    for pname in used_parts:
        frag, box = PARTS[pname]
        write('Sprites/Character/%s.svg' % pname, svg_file(frag, box))
    rig = {'pixelsPerUnit': 100}
    rig['bones'] = [{'name': 'root'}] + [
        dict({'name': n, 'parent': p}, **({'position': list(r)} if r != (0, 0) else {})) for n, p, r in BONES]
    rig['attachments'] = {a: attachment_entry(pn, 'Character') for a, pn in sorted(ATTACH.items())}
    slots = []
    for name, bone, att, extra in SLOTS:
        s = {'name': name, 'bone': bone}
        if att: s['attachment'] = att
        s.update(extra)
        slots.append(s)
    rig['slots'] = slots
    rig['skins'] = {'default': {}, 'skin-none': {}}
    for sk in SKINS:
        rig['skins']['skin_' + sk['name']] = sk['map']
    rig['animations'] = {name: build_anim(fn, d, n) for name, d, fn, n in ANIMS}
    write('Skeletons/Character/Character.json', json.dumps(rig, indent=1) + '\n')
    return rig

# ---------------------------------------------------------------- compose (icons)
def compose(pose, slot_atts, slot_tf=None, only=None):
    """One SVG group of the character drawn in a pose; svg y down, origin at the feet."""
    slot_tf = slot_tf or {}
    w = fk(pose)
    out = ''
    for name, bone, att, extra in SLOTS:
        if only and name not in only: continue
        a = slot_atts.get(name, att)
        if not a: continue
        frag, box = PARTS[ATTACH[a]]
        bx, by, ba = w[bone]
        sp = slot_tf.get(name, {}).get('pos', extra.get('position', [0, 0]))
        sr = slot_tf.get(name, {}).get('rot', 0)
        col = extra.get('color')
        inner = frag
        if col:
            inner = '<g>%s</g>' % frag  # the back tint: a light dark veil keeps it simple
        out += '<g transform="translate(%s %s) rotate(%s) translate(%s %s) rotate(%s)">%s</g>' % (
            fmt(bx), fmt(-by), fmt(-ba), fmt(sp[0]), fmt(-sp[1]), fmt(-sr), inner)
    return out

def icon(frag_group, box, size=200, pad=14, bg=None):
    x0, y0, x1, y1 = box
    bw, bh = x1 - x0, y1 - y0
    s = max(bw, bh)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    vb = (cx - s / 2 - pad * s / size, cy - s / 2 - pad * s / size, s + 2 * pad * s / size)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">%s</svg>\n'
            % (size, size, fmt(vb[0]), fmt(vb[1]), fmt(vb[2]), fmt(vb[2]), frag_group))

def idle_pose():
    # the front arm swung back a little, so the outfit's front shows
    p, s, sl = a_idle(0.0, 2.4)
    setp(p, 'arm_front_upper', rot=-30); setp(p, 'arm_front_lower', rot=24)
    setp(p, 'arm_back_upper', rot=26); setp(p, 'arm_back_lower', rot=20)
    return p, s

def build_icons():
    for i, h in enumerate(HATS):
        frag, box = PARTS[h]
        write('Sprites/Shop/Hat_%d.svg' % (i + 1), icon(frag, box))
    p, s = idle_pose()
    for sk in SKINS:
        atts = dict(s)
        atts.update(sk['map'])
        atts['shadow'] = None
        write('Sprites/Shop/Skin_%s.svg' % sk['name'], icon(compose(p, atts), (-40, -160, 40, 2)))
    # vehicles
    # on foot: a sneaker drawn at the icon's own scale, so its outline matches the other icons'
    sneaker = ('<g stroke="%s" stroke-width="7" stroke-linejoin="round" stroke-linecap="round">'
               '<path d="M 32 128 Q 28 84 54 78 L 84 76 Q 96 96 120 100 Q 164 106 172 128 L 174 142 L 30 142 Z" fill="#e8604c"/>'
               '<path d="M 136 106 Q 166 110 172 128 L 174 142 L 132 142 Q 126 120 136 106 Z" fill="#ffffff"/>'
               '<path d="M 26 142 L 178 142 Q 180 160 164 160 L 40 160 Q 24 160 26 142 Z" fill="#ffffff"/>'
               '<path d="M 54 78 Q 70 90 84 76" fill="none"/>'
               '<path d="M 92 90 L 104 82 M 102 98 L 114 90 M 112 104 L 124 96" fill="none" stroke="#ffffff" stroke-width="6"/>'
               '<path d="M 44 104 Q 40 92 50 88" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.6"/>'
               '<path d="M 40 151 L 166 151" fill="none" stroke="#d8dde2" stroke-width="4"/></g>') % OL
    write('Sprites/Room/Vehicle_0.svg', '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">%s</svg>\n' % sneaker)
    for n in (1, 2, 3, 4):
        fn = veh(n, False)
        p, s, sl = fn(0.0, 1.0)
        atts = dict(s)
        only = [k for k in VEH_SHOW[n] if k != 'shadow']
        box = {1: (-30, -88, 36, -2), 2: (-54, -88, 60, 0), 3: (-58, -78, 66, 0), 4: (-46, -40, 46, 0)}[n]
        write('Sprites/Room/Vehicle_%d.svg' % n, icon(compose(p, atts, sl, only), box, pad=12))

# ---------------------------------------------------------------- the pet
PET_BONES = [
    ('body', 'root', (0, 30)),
    ('head', 'body', (20, 12)),
    ('tail', 'body', (-20, 6)),
    ('leg_back_a', 'body', (-13, -4)),
    ('leg_back_b', 'body', (-9, -4)),
    ('leg_front_a', 'body', (11, -4)),
    ('leg_front_b', 'body', (15, -4)),
    ('ear_back', 'head', (-2, 25)),
    ('ear_front', 'head', (-9, 22)),
]
PET_FUR = '#f2c48d'
PET_DARK = '#b9763f'
PET_LEG = 24

def build_pet():
    parts = {}
    def pp(name, frag, box, pad=4):
        x0, y0, x1, y1 = box
        parts[name] = (frag, (x0 - pad, y0 - pad, x1 + pad, y1 + pad))
    pp('pet_body', g('<path d="M -22 -14 Q -24 -20 -14 -20 L 14 -20 Q 24 -20 24 -8 Q 24 6 14 8 L -14 8 Q -26 8 -24 -4 Z" fill="%s"/><path d="M -6 -20 Q 2 -10 -2 8" fill="none" stroke="%s" stroke-width="5" opacity="0.55"/><path d="M 10 6 Q 16 -2 22 0" fill="none" stroke-width="2"/>' % (PET_FUR, PET_DARK)), (-26, -22, 26, 10))
    pp('pet_leg', g(capsule(PET_LEG - 4, 9, PET_FUR) + '<ellipse cx="2" cy="%s" rx="6.5" ry="4" fill="#fff1e2" stroke-width="2.4"/>' % (PET_LEG - 2), 3.2), (-6, -6, 9, PET_LEG + 3))
    pp('pet_head', g('<circle cx="0" cy="-8" r="20" fill="%s"/><ellipse cx="12" cy="-2" rx="11" ry="8.5" fill="#fff1e2"/><ellipse cx="20" cy="-6" rx="4" ry="3" fill="%s" stroke="none"/><path d="M 14 3 Q 17 6 21 3" fill="none" stroke-width="1.8"/><ellipse cx="-4" cy="-4" rx="3.6" ry="2.4" fill="#f6a08c" stroke="none" opacity="0.7"/>' % (PET_FUR, OL)), (-21, -29, 24, 10))
    pp('pet_eyes_open', g('<ellipse cx="6" cy="-13" rx="2.8" ry="3.6" fill="%s" stroke="none"/><circle cx="7" cy="-14.4" r="1.1" fill="#ffffff" stroke="none"/><ellipse cx="16" cy="-13" rx="2.6" ry="3.4" fill="%s" stroke="none"/><circle cx="17" cy="-14.3" r="1" fill="#ffffff" stroke="none"/>' % (OL, OL)), (2, -18, 20, -8))
    pp('pet_eyes_happy', g('<path d="M 3 -12 Q 6 -17 9 -12 M 13 -12 Q 16 -17 19 -12" fill="none" stroke-width="2.2"/>'), (2, -18, 20, -8))
    pp('pet_eyes_closed', g('<path d="M 3 -13 Q 6 -10 9 -13 M 13 -13 Q 16 -10 19 -13" fill="none" stroke-width="2"/>'), (2, -18, 20, -8))
    pp('pet_ear', g('<path d="M -4 0 Q -12 4 -12 16 Q -10 24 -4 22 Q 2 18 4 4 Q 2 -2 -4 0 Z" fill="%s"/>' % PET_DARK, 3.2), (-13, -2, 6, 24))
    pp('pet_tail', g('<path d="M 0 0 Q -8 -6 -10 -18 Q -8 -22 -5 -18 Q -3 -9 4 -4 Z" fill="%s"/>' % PET_FUR, 3.2), (-12, -23, 6, 2))
    pp('pet_tongue', g('<path d="M 16 4 Q 16 12 19 12 Q 22 12 22 4 Z" fill="#f08a9c" stroke-width="1.8"/>'), (14, 2, 24, 14))
    pp('pet_collar', g('<path d="M -15 4 Q -6 13 5 10" fill="none" stroke-width="6.4"/><path d="M -15 4 Q -6 13 5 10" fill="none" stroke="#e04848" stroke-width="3.6"/><circle cx="-3" cy="14" r="3" fill="#ffd84d" stroke-width="1.6"/>', 2), (-18, 0, 8, 18))
    for name, (frag, box) in parts.items():
        write('Sprites/Pet/%s.svg' % name, svg_file(frag, box))
    def ent(n):
        frag, (x0, y0, x1, y1) = parts[n]
        return {'sprite': 'Sprites/Pet/%s.svg' % n, 'offset': [r2((x0 + x1) / 2), r2(-(y0 + y1) / 2)]}
    atts = {n: ent(n) for n in parts}
    atts['pet_shadow'] = {'sprite': 'Sprites/Character/shadow.svg', 'scale': [1.3, 1]}
    atts['heart'] = {'sprite': 'Sprites/Character/heart.svg'}
    tint = '#E6DED8'
    slots = [
        {'name': 'shadow', 'bone': 'root', 'attachment': 'pet_shadow'},
        {'name': 'tail', 'bone': 'tail', 'attachment': 'pet_tail'},
        {'name': 'leg_back_b', 'bone': 'leg_back_b', 'attachment': 'pet_leg', 'color': tint},
        {'name': 'leg_front_b', 'bone': 'leg_front_b', 'attachment': 'pet_leg', 'color': tint},
        {'name': 'ear_back', 'bone': 'ear_back', 'attachment': 'pet_ear', 'color': tint},
        {'name': 'body', 'bone': 'body', 'attachment': 'pet_body'},
        {'name': 'leg_back_a', 'bone': 'leg_back_a', 'attachment': 'pet_leg'},
        {'name': 'leg_front_a', 'bone': 'leg_front_a', 'attachment': 'pet_leg'},
        {'name': 'head', 'bone': 'head', 'attachment': 'pet_head'},
        {'name': 'collar', 'bone': 'head', 'attachment': 'pet_collar'},
        {'name': 'tongue', 'bone': 'head'},
        {'name': 'eyes', 'bone': 'head', 'attachment': 'pet_eyes_open'},
        {'name': 'ear_front', 'bone': 'ear_front', 'attachment': 'pet_ear'},
        {'name': 'heart_1', 'bone': 'root'},
        {'name': 'heart_2', 'bone': 'root'},
    ]
    # drawn 0.7 tall, shown at 0.8
    bones = [{'name': 'root', 'scale': 1.12}] + [{'name': n, 'parent': p, 'position': list(r)} for n, p, r in PET_BONES]
    rest = {n: r for n, p, r in PET_BONES}

    def anim(d, n, fn):
        times = [d * i / n for i in range(n + 1)]
        samples = [fn(t if i < n else 0.0, d) for i, t in enumerate(times)]
        out = {'duration': d, 'bones': {}, 'slots': {}}
        for b in rest:
            pos = [s[0].get(b, {}).get('pos', rest[b]) for s in samples]
            rot = [s[0].get(b, {}).get('rot', 0.0) for s in samples]
            e = {}
            if any(abs(a - c) > 0.01 for q in pos for a, c in zip(q, rest[b])):
                e['position'] = [[r2(t), [r2(q[0]), r2(q[1])]] for t, q in zip(times, pos)]
            if any(abs(r) > 0.01 for r in rot):
                e['rotation'] = [[r2(t), r2(r)] for t, r in zip(times, rot)]
            if e: out['bones'][b] = e
        for slot, default in (('eyes', 'pet_eyes_open'), ('tongue', None), ('heart_1', None), ('heart_2', None)):
            keys, last = [], object()
            for t, s in zip(times[:-1], samples[:-1]):
                v = s[1].get(slot, default)
                if v != last:
                    keys.append([r2(t), v]); last = v
            out['slots'][slot] = {'attachment': keys}
        for slot in ('heart_1', 'heart_2'):
            vals = [s[2].get(slot) for s in samples]
            if any(vals):
                out['slots'][slot]['position'] = [[r2(t), [r2(v['pos'][0]), r2(v['pos'][1])]] for t, v in zip(times, vals)]
                out['slots'][slot]['alpha'] = [[r2(t), r2(v['alpha'])] for t, v in zip(times, vals)]
                out['slots'][slot]['scale'] = [[r2(t), r2(v['scale'])] for t, v in zip(times, vals)]
        return out

    def idle(t, d):
        ph = TAU * t / d
        p = {'body': {'pos': (0, 30 + 0.6 * math.sin(ph))}, 'head': {'rot': 3 * math.sin(ph)},
             'tail': {'rot': 25 * math.sin(2 * ph)}, 'ear_front': {'rot': 3 * math.sin(ph)}}
        return p, {'eyes': 'pet_eyes_closed' if 1.6 <= t < 1.75 else 'pet_eyes_open'}, {}

    def move(t, d):
        ph = TAU * t / d
        p = {'body': {'pos': (0, 30 + 1.6 * abs(math.sin(ph))), 'rot': 2 * math.sin(2 * ph)}, 'head': {'rot': -2 + 3 * math.sin(2 * ph)},
             'tail': {'rot': 15 + 20 * math.sin(2 * ph)}, 'ear_front': {'rot': -10 * math.sin(2 * ph)}, 'ear_back': {'rot': -8 * math.sin(2 * ph)}}
        for leg, off in (('leg_front_a', 0), ('leg_back_b', 0), ('leg_front_b', math.pi), ('leg_back_a', math.pi)):
            p[leg] = {'rot': 28 * math.sin(ph + off)}
        return p, {'eyes': 'pet_eyes_open', 'tongue': 'pet_tongue'}, {}

    def love(t, d):
        ph = TAU * t / d
        p = {'body': {'pos': (0, 30 + 0.8 * math.sin(2 * ph))}, 'head': {'rot': 12 + 4 * math.sin(ph)},
             'tail': {'rot': 10 + 35 * math.sin(4 * ph)}, 'ear_front': {'rot': 8 * math.sin(2 * ph)}, 'ear_back': {'rot': 6 * math.sin(2 * ph)}}
        sl = {}
        for i, slot in enumerate(('heart_1', 'heart_2')):
            q = ((t / d) + 0.5 * i) % 1.0
            sl[slot] = dict(pos=(22 + 10 * i + 4 * math.sin(TAU * q), 82 + 34 * q), alpha=min(1, 4 * q) * min(1, 4 * (1 - q)), scale=0.7 + 0.4 * q)
        return p, {'eyes': 'pet_eyes_happy', 'tongue': 'pet_tongue', 'heart_1': 'heart', 'heart_2': 'heart'}, sl

    rig = {'pixelsPerUnit': 100, 'bones': bones, 'attachments': atts, 'slots': slots,
           'skins': {'default': {}, 'skin-none': {}},
           'animations': {'idle': anim(2.4, 16, idle), 'move': anim(0.5, 12, move), 'love': anim(1.2, 16, love)}}
    write('Skeletons/Pet/Pet.json', json.dumps(rig, indent=1) + '\n')

build_character()
build_icons()
build_pet()
print('parts', len(PARTS), 'skins', len(SKINS), 'hats', len(HATS))
