#!/usr/bin/python3
"""The reference of the FatturaPA writer benchmark: the tree of the program's file (read once,
before timing, into plain tuples: the data of the invoice) built and serialised with lxml, then
parsed and validated with lxml's XMLSchema (read once, as the program does). Prints
"build_ms validate_ms elements", each time the best of the repetitions.

Usage: fatturapa_lxml.py SCHEMA_FILE SIGNATURE_SCHEMA_FILE XML_FILE REPETITIONS
"""
import sys
import time

from lxml import etree

NS_DS = "http://www.w3.org/2000/09/xmldsig#"


def plain(element):
    children = [plain(c) for c in element if isinstance(c.tag, str)]
    return (element.tag, dict(element.attrib), None if children else element.text, children)


def add(parent, node):
    tag, attributes, text, children = node
    element = etree.SubElement(parent, tag, attributes)
    if text is not None:
        element.text = text
    for child in children:
        add(element, child)


def build(tree, nsmap):
    tag, attributes, _, children = tree
    root = etree.Element(tag, attributes, nsmap=nsmap)
    for child in children:
        add(root, child)
    return etree.tostring(root, xml_declaration=True, encoding="UTF-8", pretty_print=True)


def main():
    schema_file, signature_file, xml_file, repetitions = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    schema_doc = etree.parse(schema_file, etree.XMLParser(no_network=True))
    for node in schema_doc.getroot():
        if isinstance(node.tag, str) and node.tag.endswith("import") and node.get("namespace") == NS_DS:
            node.set("schemaLocation", signature_file)
    schema = etree.XMLSchema(schema_doc)
    parsed = etree.parse(xml_file, etree.XMLParser(no_network=True, remove_blank_text=True)).getroot()
    tree, nsmap = plain(parsed), dict(parsed.nsmap)
    elements = sum(1 for e in parsed.iter() if isinstance(e.tag, str))
    best_build = best_validate = float("inf")
    for _ in range(repetitions):
        start = time.perf_counter()
        data = build(tree, nsmap)
        built = time.perf_counter()
        document = etree.fromstring(data, etree.XMLParser(no_network=True))
        if not schema.validate(document):
            sys.exit("invalid: %s" % schema.error_log.last_error)
        done = time.perf_counter()
        if sum(1 for e in document.iter() if isinstance(e.tag, str)) != elements:
            sys.exit("the built tree differs from the file")
        best_build = min(best_build, built - start)
        best_validate = min(best_validate, done - built)
    print("%.4f %.4f %d" % (best_build * 1000, best_validate * 1000, elements))


if __name__ == "__main__":
    main()
