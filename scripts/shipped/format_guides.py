"""The e-invoice format guides the program opens from the help folder ("Specifiche Tecniche Fattura
Elettronica" > "Fattura Normale" / "Fattura Semplificata", and the e-invoice form's "Specifiche
Tecniche"), made from the agency's schemas the program ships in data/fatturapa/: every block and
element in the schema's order, numbered as the agency numbers them, with its cardinality, type,
length or format, and the allowed codes with the descriptions the schema carries.

One page layout pass (no table of contents), so that the check stays cheap.
"""
import io
import os
import re
import xml.etree.ElementTree as ET

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import cm
from reportlab.platypus import Paragraph, SimpleDocTemplate, Spacer

XS = "{http://www.w3.org/2001/XMLSchema}"
PRODUCT = "Brisoval"

# The rules level 2 guide (the program's "Formato_FatturaPA" + level + ".pdf") and the simplified one.
GUIDES = [
    ("data/fatturapa/Schema_del_file_xml_FatturaPA_v1.2.2.xsd", "data/Help/Formato_FatturaPA2.pdf",
     "Fattura elettronica ordinaria (FatturaPA)"),
    ("data/fatturapa/Schema_VFSM10.xsd", "data/Help/Formato_FatturaSemplificata.pdf",
     "Fattura elettronica semplificata"),
]

BUILT_IN = {
    "xs:string": "testo", "xs:normalizedString": "testo su una riga", "xs:token": "testo su una riga",
    "xs:decimal": "numero decimale", "xs:integer": "numero intero", "xs:date": "data nella forma AAAA-MM-GG",
    "xs:dateTime": "data e ora nella forma AAAA-MM-GGThh:mm:ss", "xs:base64Binary": "file codificato in base64",
}

# Formats of the schema's patterns said in words; the pattern itself is always given too.
PATTERN_WORDS = [
    (r"^\(\\p\{IsBasicLatin\}\{(\d+),(\d+)\}\)$", "da {0} a {1} caratteri latini di base"),
    (r"^\[\\p\{IsBasicLatin\}\\p\{IsLatin-1Supplement\}\]\{(\d+),(\d+)\}$",
     "da {0} a {1} caratteri latini, anche accentati"),
    (r"^\[\\-\]\?\[0-9\]\{1,(\d+)\}\\\.\[0-9\]\{(\d+)\}$",
     "numero con segno facoltativo, fino a {0} cifre intere e {1} decimali separati dal punto"),
    (r"^\[\\-\]\?\[0-9\]\{1,(\d+)\}\\\.\[0-9\]\{(\d+),(\d+)\}$",
     "numero con segno facoltativo, fino a {0} cifre intere e da {1} a {2} decimali separati dal punto"),
    (r"^\[0-9\]\{1,(\d+)\}\\\.\[0-9\]\{(\d+)\}$", "numero fino a {0} cifre intere e {1} decimali separati dal punto"),
    (r"^\[0-9\]\{1,(\d+)\}\\\.\[0-9\]\{(\d+),(\d+)\}$",
     "numero fino a {0} cifre intere e da {1} a {2} decimali separati dal punto"),
    (r"^\[A-Z\]\{(\d+)\}$", "{0} lettere maiuscole"),
    (r"^\[A-Z0-9\]\{(\d+)\}$", "{0} lettere maiuscole o cifre"),
    (r"^\[A-Z0-9\]\{(\d+),(\d+)\}$", "da {0} a {1} lettere maiuscole o cifre"),
    (r"^(\[0-9\])+$", "{n} cifre"),
    (r"^\.\+@\.\+\[\.\]\+\.\+$", "indirizzo di posta elettronica"),
    (r"^\(\[!#-.*@\(", "indirizzo di posta elettronica"),
    (r"^\[a-zA-Z\]\{2\}\[0-9\]\{2\}\[a-zA-Z0-9\]\{11,30\}$", "codice IBAN"),
    (r"^\[A-Z\]\{6\}\[A-Z2-9\]\[A-NP-Z0-9\]", "codice BIC"),
]


def pattern_words(pattern):
    for expression, words in PATTERN_WORDS:
        m = re.match(expression, pattern)
        if m:
            return words.format(*m.groups(), n=pattern.count("[0-9]"))
    return ""


class Schema:
    def __init__(self, path):
        self.root = ET.parse(path).getroot()
        self.version = self.root.get("version", "")
        self.namespace = self.root.get("targetNamespace", "")
        self.complex = {e.get("name"): e for e in self.root.findall(XS + "complexType")}
        self.simple = {e.get("name"): e for e in self.root.findall(XS + "simpleType")}
        self.element = self.root.find(XS + "element")


def documentation(node):
    texts = [" ".join(d.text.split()) for d in node.findall("%sannotation/%sdocumentation" % (XS, XS)) if d.text]
    return " ".join(t for t in texts if t)


def cardinality(node):
    low = node.get("minOccurs", "1")
    high = node.get("maxOccurs", "1")
    return "[%s..%s]" % (low, "N" if high == "unbounded" else high)


def simple_type(schema, type_name, inline=None):
    """What a value is: (words, codes) with codes a list of (code, description)."""
    node = inline if inline is not None else schema.simple.get(type_name)
    if node is None:
        return BUILT_IN.get(type_name, type_name), []
    restriction = node.find(XS + "restriction")
    base = restriction.get("base")
    words = [BUILT_IN.get(base, base)]
    codes = []
    facets = {}
    for facet in restriction:
        kind = facet.tag[len(XS):]
        if kind == "enumeration":
            codes.append((facet.get("value"), documentation(facet)))
        elif kind == "pattern":
            said = pattern_words(facet.get("value"))
            words.append((said + ", " if said else "") + "formato dello schema: %s" % facet.get("value"))
        elif kind != "annotation":
            facets[kind] = facet.get("value")
    if "length" in facets:
        words.append("lunghezza %s caratteri" % facets["length"])
    if "minLength" in facets or "maxLength" in facets:
        words.append("da %s a %s caratteri" % (facets.get("minLength", "1"), facets.get("maxLength", "...")))
    if "minInclusive" in facets or "maxInclusive" in facets:
        words.append("valore da %s a %s" % (facets.get("minInclusive", "..."), facets.get("maxInclusive", "...")))
    return "; ".join(words), codes


class Entry:
    def __init__(self, number, name, card, depth, kind, words="", codes=(), note=""):
        self.number, self.name, self.card, self.depth = number, name, card, depth
        self.kind, self.words, self.codes, self.note = kind, words, list(codes), note


def walk_particles(schema, container, prefix, depth, counter, out):
    """The elements of a sequence or choice in order, numbered on from counter[0]."""
    for particle in container:
        tag = particle.tag[len(XS):]
        if tag == "element":
            counter[0] += 1
            element_entries(schema, particle, "%s.%d" % (prefix, counter[0]) if prefix else str(counter[0]),
                            depth, out, card=cardinality(particle))
        elif tag == "sequence":
            walk_particles(schema, particle, prefix, depth, counter, out)
        elif tag == "choice":
            names = []
            for alternative in particle:
                found = [e.get("name") or e.get("ref") for e in alternative.iter(XS + "element")]
                if found:
                    names.append(" e ".join(found))
            out.append(Entry("", "", cardinality(particle), depth, "choice",
                             note="Una sola delle possibilità: " + "; oppure ".join(names)))
            walk_particles(schema, particle, prefix, depth, counter, out)


def element_entries(schema, element, number, depth, out, card):
    name = element.get("name")
    if name is None:  # a reference: the digital signature
        out.append(Entry(number, element.get("ref"), card, depth, "ref",
                         words="firma digitale XML (XML Signature del W3C), non descritta qui"))
        return
    type_name = element.get("type", "")
    if type_name in schema.complex:
        complex_type = schema.complex[type_name]
        out.append(Entry(number, name, card, depth, "block", words="blocco %s" % type_name,
                         note=documentation(element) or documentation(complex_type)))
        for attribute in complex_type.findall(XS + "attribute"):
            words, codes = simple_type(schema, attribute.get("type"))
            use = "[1..1]" if attribute.get("use") == "required" else "[0..1]"
            out.append(Entry("", "attributo " + attribute.get("name"), use, depth + 1, "attribute",
                             words="%s (%s)" % (words, attribute.get("type")), codes=codes))
        model = complex_type.find(XS + "sequence")
        if model is None:
            model = complex_type.find(XS + "choice")
        if model is not None:
            walk_particles(schema, [model], number, depth + 1, [0], out)
        return
    words, codes = simple_type(schema, type_name, element.find(XS + "simpleType"))
    shown = "%s (%s)" % (words, type_name) if type_name in schema.simple else words
    out.append(Entry(number, name, card, depth, "value", words=shown, codes=codes, note=documentation(element)))


def schema_entries(schema):
    out = []
    root = schema.element
    complex_type = schema.complex[root.get("type")]
    for attribute in complex_type.findall(XS + "attribute"):
        words, codes = simple_type(schema, attribute.get("type"))
        use = "[1..1]" if attribute.get("use") == "required" else "[0..1]"
        out.append(Entry("", "attributo " + attribute.get("name"), use, 0, "attribute",
                         words="%s (%s)" % (words, attribute.get("type")), codes=codes))
    walk_particles(schema, [complex_type.find(XS + "sequence")], "", 0, [0], out)
    return out


# ----------------------------------------------------------------------------------------------
# The PDF

def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def styles():
    body = ParagraphStyle("Corpo", fontName="Helvetica", fontSize=9, leading=11.5, spaceAfter=4)
    return {
        "title": ParagraphStyle("Titolo", parent=body, fontName="Helvetica-Bold", fontSize=18, leading=22,
                                spaceAfter=6),
        "subtitle": ParagraphStyle("Sottotitolo", parent=body, fontSize=11, leading=14, spaceAfter=10),
        "section": ParagraphStyle("Sezione", parent=body, fontName="Helvetica-Bold", fontSize=11, leading=14,
                                  spaceBefore=8, spaceAfter=4),
        "body": body,
        "entry": ParagraphStyle("Voce", parent=body, fontSize=9, leading=11, spaceBefore=3, spaceAfter=0),
        "detail": ParagraphStyle("Dettaglio", parent=body, fontSize=8, leading=10, spaceAfter=0,
                                 textColor=colors.HexColor("#333333")),
        "code": ParagraphStyle("Codice", parent=body, fontSize=7.5, leading=9.2, spaceAfter=0),
    }


def indent_of(depth):
    return min(depth, 7) * 9


def entry_flowables(entry, st):
    left = indent_of(entry.depth)

    def para(text, style, extra=0):
        return Paragraph(text, ParagraphStyle(style.name + str(left + extra), parent=style, leftIndent=left + extra))

    if entry.kind == "choice":
        return [para("<i>%s %s</i>" % (esc(entry.note), entry.card), st["detail"])]
    head = "<b>%s%s</b> %s" % ((esc(entry.number) + " ") if entry.number else "", esc(entry.name), entry.card)
    if entry.kind == "block":
        head += " - " + esc(entry.words)
    flow = [para(head, st["entry"])]
    if entry.kind != "block" and entry.words:
        flow.append(para(esc(entry.words), st["detail"], 10))
    if entry.note:
        flow.append(para(esc(entry.note), st["detail"], 10))
    for code, description in entry.codes:
        flow.append(para("<font face=\"Courier-Bold\">%s</font> %s" % (esc(code), esc(description)), st["code"], 18))
    return flow


def guide_pdf(schema, source_name, title):
    st = styles()
    root_name = schema.element.get("name")
    story = [
        Paragraph(esc(title), st["title"]),
        Paragraph("Specifiche tecniche del formato, versione %s dello schema" % esc(schema.version), st["subtitle"]),
        Paragraph("Questa guida è fatta dallo schema XML ufficiale dell'Agenzia delle Entrate fornito con il "
                  "programma (%s), con cui il programma controlla ogni file che crea. Elenca ogni blocco e ogni "
                  "campo nell'ordine del file, numerati come nelle specifiche dell'Agenzia, con le descrizioni e "
                  "i codici che lo schema stesso riporta." % esc(source_name), st["body"]),
        Paragraph("Elemento principale: <b>%s</b> (%s). %s" % (esc(root_name), esc(schema.namespace),
                                                              esc(documentation(schema.element))), st["body"]),
        Paragraph("Tra parentesi quadre il numero di volte in cui il campo compare: [1..1] obbligatorio, [0..1] "
                  "facoltativo, [1..N] obbligatorio e ripetibile, [0..N] facoltativo e ripetibile. Un blocco "
                  "raccoglie i campi rientrati sotto di esso; per ogni campo sono indicati il tipo di valore, la "
                  "lunghezza o il formato (con l'espressione dello schema) e, dove lo schema li elenca, i codici "
                  "ammessi con la loro descrizione.", st["body"]),
        Spacer(1, 6),
        Paragraph("Struttura del file", st["section"]),
    ]
    for entry in schema_entries(schema):
        story.extend(entry_flowables(entry, st))
    out = io.BytesIO()
    footer = "%s - %s, schema %s" % (PRODUCT, title, schema.version)

    def on_page(canvas, document):
        canvas.saveState()
        canvas.setFont("Helvetica", 7.5)
        canvas.setFillColor(colors.grey)
        canvas.drawString(1.8 * cm, 1.1 * cm, footer)
        canvas.drawRightString(A4[0] - 1.8 * cm, 1.1 * cm, "pagina %d" % document.page)
        canvas.restoreState()

    doc = SimpleDocTemplate(out, pagesize=A4, leftMargin=1.8 * cm, rightMargin=1.8 * cm, topMargin=1.6 * cm,
                            bottomMargin=1.8 * cm, title=title, author=PRODUCT, subject="Specifiche tecniche",
                            creator=PRODUCT, producer=PRODUCT, invariant=1)
    doc.build(story, onFirstPage=on_page, onLaterPages=on_page)
    return out.getvalue()


def outputs(root):
    files = {}
    for source, output, title in GUIDES:
        schema = Schema(os.path.join(root, source))
        files[output] = guide_pdf(schema, os.path.basename(source), title)
    return files
