#!/usr/bin/python3
# Writes check_characters.csv: partite IVA, codici fiscali, EAN codes and check letters, valid
# and damaged, each with the verdict of python-stdnum (Debian package python3-stdnum), an
# implementation independent of the program's. Run it again only to change the cases:
#   /usr/bin/python3 tests/data/storage/make_check_characters.py > tests/data/storage/check_characters.csv
# Lines: kind;text;expected. Kinds: iva (1/0), cf (1/0), ean (1/0), letter (the check letter).
import random
import string

from stdnum import ean
from stdnum.it import codicefiscale, iva

rng = random.Random(20261212)
DIGITS = string.digits
LETTERS = string.ascii_uppercase
rows = []


def damage(code, alphabet):
    """One character replaced, or two neighbours swapped."""
    chars = list(code)
    if rng.random() < 0.25 and len(chars) > 1:
        i = rng.randrange(len(chars) - 1)
        chars[i], chars[i + 1] = chars[i + 1], chars[i]
    else:
        i = rng.randrange(len(chars))
        chars[i] = rng.choice(alphabet)
    return ''.join(chars)


def add(kind, text, verdict):
    rows.append('%s;%s;%s' % (kind, text, verdict))


# Partita IVA: 11 digits, office code in its ranges; the first seven digits are never all
# zero (stdnum refuses those, the program's rule does not look at them).
def random_iva():
    while True:
        office = rng.choice(['%03d' % rng.randint(1, 100), '120', '121', '888', '999'])
        body = ''.join(rng.choice(DIGITS) for _ in range(7)) + office
        if int(body[:7]) == 0:
            continue
        for check in DIGITS:
            if iva.is_valid(body + check):
                return body + check


for _ in range(700):
    code = random_iva()
    add('iva', code, 1)
    bad = damage(code, DIGITS)
    if int(bad[:7]) != 0:
        add('iva', bad, int(iva.is_valid(bad)))
for _ in range(150):
    code = random_iva()
    spaced = 'IT' + code[:3] + ' ' + code[3:]
    add('iva', spaced, int(iva.is_valid(spaced)))
    odd = ''.join(rng.choice(DIGITS) for _ in range(rng.choice([9, 10, 12])))
    add('iva', odd, int(iva.is_valid(odd)))


# Codice fiscale: surname, name, year, month letter, day (women + 40), place, check letter.
def random_cf():
    body = (''.join(rng.choice(LETTERS) for _ in range(6)) + '%02d' % rng.randint(0, 99) +
            rng.choice('ABCDEHLMPRST') + '%02d' % (rng.randint(1, 28) + rng.choice([0, 40])) +
            rng.choice(LETTERS) + '%03d' % rng.randint(1, 999))
    return body + codicefiscale.calc_check_digit(body)


for _ in range(700):
    code = random_cf()
    assert codicefiscale.is_valid(code)
    add('cf', code, 1)
    bad = damage(code, LETTERS + DIGITS)
    add('cf', bad, int(codicefiscale.calc_check_digit(bad[:15]) == bad[15]))
for _ in range(150):
    code = random_cf()
    loose = code[:6].lower() + ' ' + code[6:11] + ' ' + code[11:]
    add('cf', loose, 1)
    add('cf', code[:15], 0)

# EAN-8 and EAN-13 (stdnum also takes 12 and 14 digits; the program takes only 8 and 13).
for _ in range(700):
    length = rng.choice([8, 13])
    body = ''.join(rng.choice(DIGITS) for _ in range(length - 1))
    code = body + ean.calc_check_digit(body)
    add('ean', code, 1)
    bad = damage(code, DIGITS)
    add('ean', bad, int(ean.is_valid(bad)))
for _ in range(100):
    length = rng.choice([12, 14])
    body = ''.join(rng.choice(DIGITS) for _ in range(length - 1))
    add('ean', body + ean.calc_check_digit(body), 0)

# Check letters of texts of any length, by the fiscal-code weights of stdnum.
for _ in range(500):
    text = ''.join(rng.choice(LETTERS + DIGITS) for _ in range(rng.randint(1, 20)))
    total = sum(codicefiscale._odd_values[c] if i % 2 == 0 else codicefiscale._even_values[c]
                for i, c in enumerate(text))
    add('letter', text, LETTERS[total % 26])

print('\n'.join(rows))
