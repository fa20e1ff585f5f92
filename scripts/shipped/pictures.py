"""The pictures shipped with the program:

- "BRV3.jpg", the about box's picture (found beside the program), drawn here from shapes alone
  (no font, so no machine's type rasteriser changes a byte): a sheet of an invoice on the
  program's colours, with the mark of an invoice delivered;
- the menu previews "menu.png", "menu-o.png", "menu-v.png", "menu-o-v.png" of Help_p, copied
  from docs/shipped/img/, where they are the main window's pictures drawn by the window tests
  (build/shots/menu*.png, tests/shell/menu_preview_shots_test.cpp).
"""
import io
import os

from PIL import Image, ImageDraw

ABOUT_PICTURE = "data/BRV3.jpg"
ABOUT_SIZE = 240
SCALE = 4  # drawn four times larger, then reduced: smooth edges without a rasteriser's options
MENU_PREVIEWS = ("menu.png", "menu-o.png", "menu-v.png", "menu-o-v.png")
MENU_SOURCE = "docs/shipped/img"
MENU_OUTPUT = "data/Help_p"

# The program's own window gradient, light to dark (its Windows colours $E2DAF8 and $8765E2).
LIGHT = (0xF8, 0xDA, 0xE2)
DARK = (0xE2, 0x65, 0x87)
SHEET = (255, 255, 255)
LINES = (0x9A, 0xA4, 0xB5)
MARK = (0x2E, 0x8B, 0x57)


class PictureError(Exception):
    pass


def box(x0, y0, x1, y1):
    return [round(v * SCALE) for v in (x0, y0, x1, y1)]


def about_picture():
    size = ABOUT_SIZE * SCALE
    picture = Image.new("RGB", (size, size), SHEET)
    gradient = Image.new("RGB", (1, size))
    for y in range(size):
        t = y / (size - 1)
        gradient.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(LIGHT, DARK)))
    picture.paste(gradient.resize((size, size)), (0, 0))
    draw = ImageDraw.Draw(picture)
    # The sheet, its corner folded.
    corner = 30
    draw.polygon([(x * SCALE, y * SCALE) for x, y in
                  [(62, 36), (178 - corner, 36), (178, 36 + corner), (178, 204), (62, 204)]], fill=SHEET)
    draw.polygon([(x * SCALE, y * SCALE) for x, y in [(178 - corner, 36), (178 - corner, 36 + corner),
                                                       (178, 36 + corner)]], fill=LINES)
    # The heading and the lines of the invoice.
    draw.rectangle(box(78, 56, 128, 66), fill=DARK)
    for y, right in ((84, 160), (100, 150), (116, 160), (132, 136)):
        draw.rectangle(box(78, y, right, y + 6), fill=LINES)
    draw.rectangle(box(118, 152, 160, 160), fill=LINES)
    # The mark of the invoice delivered: a round badge with a tick.
    draw.ellipse(box(130, 150, 206, 226), fill=SHEET)
    draw.ellipse(box(136, 156, 200, 220), fill=MARK)
    draw.line([(x * SCALE, y * SCALE) for x, y in [(151, 189), (164, 202), (186, 175)]], fill=SHEET,
              width=9 * SCALE, joint="curve")
    small = picture.resize((ABOUT_SIZE, ABOUT_SIZE), Image.LANCZOS)
    out = io.BytesIO()
    small.save(out, "JPEG", quality=92, optimize=False, progressive=False, subsampling=0)
    return out.getvalue()


def outputs(root):
    files = {ABOUT_PICTURE: about_picture()}
    for name in MENU_PREVIEWS:
        source = os.path.join(root, MENU_SOURCE, name)
        if not os.path.isfile(source):
            raise PictureError("%s/%s is missing: copy it from build/shots/ after the menu preview test"
                               % (MENU_SOURCE, name))
        with open(source, "rb") as f:
            files["%s/%s" % (MENU_OUTPUT, name)] = f.read()
    return files
