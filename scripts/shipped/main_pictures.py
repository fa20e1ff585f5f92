"""The main window's pictures, "BRV-1.png" (large) and "BRV-3.png" (small), which the window
centres, unstretched, on its picture panel (found beside the program, shell/status_line.cpp):
the small one while the panel is at most 2 x the banner's height + 472 pixels high, the large one
above. Drawn here from shapes alone (no font, so no machine's type rasteriser changes a byte), on
a clear ground so the panel's gradient shows around them: the invoices of the day, sent as
electronic invoices to the exchange system, which delivers them.

The program reads one of them at every start, before its window's first paint: each is cut to
the clear margin its four sides share (centred, it lands on the same pixels) and its rows are
stored unfiltered, which halves the work of reading it back.
"""
import struct
import zlib

from PIL import Image, ImageDraw

PICTURES = (("data/BRV-3.png", 1.0), ("data/BRV-1.png", 1.6))  # file, scale of the design below
WIDTH, HEIGHT = 400, 224  # the design's size at scale 1, in pixels
SUPERSAMPLE = 4  # drawn four times larger, then reduced: smooth edges without a rasteriser's options

SHEET = (255, 255, 255, 255)
SHADOW = (0x37, 0x1C, 0x64, 56)
EDGE = (0x8C, 0x7A, 0xB8, 255)
LINES = (0x9A, 0xA4, 0xB5, 255)
HEADING = (0x00, 0x00, 0x80, 255)  # the banner's navy, as the program writes colours ($800000)
ACCENT = (0xCC, 0x40, 0x66, 255)
STONE = (0xF4, 0xF0, 0xFA, 255)
STONE_DARK = (0xB9, 0xA8, 0xDC, 255)
MARK = (0x2E, 0x8B, 0x57, 255)


class Pen:
    """Draws the design's coordinates at the size the picture is made."""

    def __init__(self, draw, factor):
        self.draw = draw
        self.factor = factor

    def xy(self, points):
        return [(round(x * self.factor), round(y * self.factor)) for x, y in points]

    def box(self, x0, y0, x1, y1):
        return [round(v * self.factor) for v in (x0, y0, x1, y1)]

    def rect(self, x0, y0, x1, y1, fill, radius=0):
        if radius:
            self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius=round(radius * self.factor), fill=fill)
        else:
            self.draw.rectangle(self.box(x0, y0, x1, y1), fill=fill)

    def polygon(self, points, fill):
        self.draw.polygon(self.xy(points), fill=fill)

    def ellipse(self, x0, y0, x1, y1, fill):
        self.draw.ellipse(self.box(x0, y0, x1, y1), fill=fill)

    def line(self, points, fill, width):
        self.draw.line(self.xy(points), fill=fill, width=max(1, round(width * self.factor)), joint="curve")


def sheet(pen, x, y, w, h, heading_width):
    """An invoice: a white sheet with its corner folded, its heading, its lines and its total."""
    corner = w * 0.22
    pen.polygon([(x + 3, y + 4), (x + w + 3, y + 4), (x + w + 3, y + h + 4), (x + 3, y + h + 4)], SHADOW)
    pen.polygon([(x, y), (x + w - corner, y), (x + w, y + corner), (x + w, y + h), (x, y + h)], EDGE)
    pen.polygon([(x + 1, y + 1), (x + w - corner, y + 1), (x + w - 1, y + corner), (x + w - 1, y + h - 1),
                 (x + 1, y + h - 1)], SHEET)
    pen.polygon([(x + w - corner, y), (x + w - corner, y + corner), (x + w, y + corner)], STONE_DARK)
    pen.rect(x + w * 0.12, y + h * 0.10, x + w * (0.12 + heading_width), y + h * 0.17, HEADING)
    for i, right in enumerate((0.86, 0.74, 0.86, 0.62, 0.80)):
        top = y + h * (0.30 + 0.095 * i)
        pen.rect(x + w * 0.12, top, x + w * right, top + h * 0.035, LINES)
    pen.rect(x + w * 0.52, y + h * 0.84, x + w * 0.86, y + h * 0.89, ACCENT)


def exchange_building(pen, x, y, w, h):
    """The exchange system: a building with a pediment, four columns and its steps."""
    pen.polygon([(x + 3, y + h * 0.30 + 4), (x + w + 3, y + h * 0.30 + 4), (x + w + 3, y + h + 4),
                 (x + 3, y + h + 4)], SHADOW)
    pen.polygon([(x - w * 0.06, y + h * 0.30), (x + w / 2, y), (x + w * 1.06, y + h * 0.30)], STONE_DARK)
    pen.polygon([(x + w * 0.08, y + h * 0.26), (x + w / 2, y + h * 0.07), (x + w * 0.92, y + h * 0.26)], STONE)
    pen.rect(x - w * 0.02, y + h * 0.30, x + w * 1.02, y + h * 0.37, STONE_DARK)
    for i in range(4):
        left = x + w * (0.08 + 0.24 * i)
        pen.rect(left, y + h * 0.40, left + w * 0.12, y + h * 0.84, STONE)
    pen.rect(x - w * 0.02, y + h * 0.86, x + w * 1.02, y + h * 0.92, STONE_DARK)
    pen.rect(x - w * 0.08, y + h * 0.93, x + w * 1.08, y + h, STONE_DARK)


def arrow(pen, x0, x1, y):
    """The sending: three dots and the head of an arrow."""
    step = (x1 - x0 - 14) / 3
    for i in range(3):
        cx = x0 + step * (i + 0.5)
        pen.ellipse(cx - 4, y - 4, cx + 4, y + 4, SHEET)
    pen.polygon([(x1 - 14, y - 10), (x1, y), (x1 - 14, y + 10)], SHEET)


def badge(pen, cx, cy, r):
    """Delivered: a round badge with a tick."""
    pen.ellipse(cx - r - 3, cy - r - 3, cx + r + 3, cy + r + 3, SHEET)
    pen.ellipse(cx - r, cy - r, cx + r, cy + r, MARK)
    pen.line([(cx - r * 0.45, cy + r * 0.02), (cx - r * 0.1, cy + r * 0.36), (cx + r * 0.48, cy - r * 0.34)], SHEET,
             r * 0.24)


def main_picture(scale):
    factor = scale * SUPERSAMPLE
    size = (round(WIDTH * scale), round(HEIGHT * scale))
    picture = Image.new("RGBA", (size[0] * SUPERSAMPLE, size[1] * SUPERSAMPLE), (0, 0, 0, 0))
    pen = Pen(ImageDraw.Draw(picture), factor)
    # The day's invoices, one behind the other.
    sheet(pen, 22, 34, 96, 128, 0.34)
    sheet(pen, 40, 48, 96, 128, 0.44)
    sheet(pen, 58, 62, 104, 140, 0.40)
    arrow(pen, 178, 236, 132)
    exchange_building(pen, 258, 58, 116, 128)
    badge(pen, 356, 170, 24)
    # Reduced with its colours weighted by their opacity, so no dark fringe rings the shapes.
    small = picture.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")
    return unfiltered_png(without_shared_margin(small))


def without_shared_margin(picture):
    """The picture less the clear margin as wide on the left as on the right and as high at the
    top as at the bottom: centred on the panel, every drawn pixel stays where it was."""
    width, height = picture.size
    left, top, right, bottom = picture.getchannel("A").getbbox()
    x, y = min(left, width - right), min(top, height - bottom)
    return picture.crop((x, y, width - x, height - y))


def unfiltered_png(picture):
    """The RGBA picture as a PNG whose rows carry no filter (type 0): a reader copies each row as
    it is instead of undoing a prediction byte by byte."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    width, height = picture.size
    raw = picture.tobytes()
    stride = 4 * width
    rows = b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8 bits, RGBA, no interlace
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def outputs(root):
    del root  # drawn from the shapes above alone
    return {name: main_picture(scale) for name, scale in PICTURES}
