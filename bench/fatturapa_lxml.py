#!/usr/bin/python3
"""The reference of the FatturaPA writer benchmark: the same invoice of N lines built and
serialised with lxml, then validated with lxml's XMLSchema (read once, as the program does).
Prints "build_ms validate_ms", each the best of the repetitions.

Usage: fatturapa_lxml.py SCHEMA_FILE SIGNATURE_SCHEMA_FILE LINES REPETITIONS
"""
import sys
import time

from lxml import etree

NS_P = "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2"
NS_DS = "http://www.w3.org/2000/09/xmldsig#"
NS_XSI = "http://www.w3.org/2001/XMLSchema-instance"
VAT = "01234560017"


def sub(parent, name, text=None):
    element = etree.SubElement(parent, name)
    if text is not None:
        element.text = text
    return element


def party(parent, block, tax_id, name, seller):
    p = sub(parent, block)
    data = sub(p, "DatiAnagrafici")
    if seller:
        fiscal = sub(data, "IdFiscaleIVA")
        sub(fiscal, "IdPaese", "IT")
        sub(fiscal, "IdCodice", tax_id)
    else:
        sub(data, "CodiceFiscale", tax_id)
    sub(sub(data, "Anagrafica"), "Denominazione", name)
    if seller:
        sub(data, "RegimeFiscale", "RF01")
    seat = sub(p, "Sede")
    for tag, value in (("Indirizzo", "Via Garibaldi 3"), ("CAP", "40121"), ("Comune", "Bologna"), ("Nazione", "IT")):
        sub(seat, tag, value)


def build(lines):
    root = etree.Element("{%s}FatturaElettronica" % NS_P, nsmap={"ds": NS_DS, "p": NS_P, "xsi": NS_XSI})
    root.set("versione", "FPR12")
    root.set("{%s}schemaLocation" % NS_XSI, NS_P + " fatturaordinaria_v1.2.xsd ")
    header = sub(root, "FatturaElettronicaHeader")
    transmission = sub(header, "DatiTrasmissione")
    sender = sub(transmission, "IdTrasmittente")
    sub(sender, "IdPaese", "IT")
    sub(sender, "IdCodice", VAT)
    sub(transmission, "ProgressivoInvio", "00A01")
    sub(transmission, "FormatoTrasmissione", "FPR12")
    sub(transmission, "CodiceDestinatario", "0000000")
    party(header, "CedentePrestatore", VAT, "Ferramenta Alfa & Figli", True)
    party(header, "CessionarioCommittente", "RSSMRA80A01H501U", "Rossi Mario & C. s.n.c.", False)
    body = sub(root, "FatturaElettronicaBody")
    general = sub(sub(body, "DatiGenerali"), "DatiGeneraliDocumento")
    for tag, value in (("TipoDocumento", "TD01"), ("Divisa", "EUR"), ("Data", "2026-03-15"), ("Numero", "1/A")):
        sub(general, tag, value)
    goods = sub(body, "DatiBeniServizi")
    taxable = 0.0
    for i in range(lines):
        quantity, price = 1 + i % 7, 3.15 + (i % 13) * 1.7
        line = sub(goods, "DettaglioLinee")
        sub(line, "NumeroLinea", str(i + 1))
        sub(line, "Descrizione", "Articolo %d & <accessori> per l'universita'" % i)
        sub(line, "Quantita", "%.2f" % quantity)
        sub(line, "PrezzoUnitario", ("%.8f" % price).rstrip("0").ljust(len("%.2f" % price), "0"))
        sub(line, "PrezzoTotale", "%.2f" % (quantity * price))
        sub(line, "AliquotaIVA", "22.00")
        taxable += round(quantity * price, 2)
    summary = sub(goods, "DatiRiepilogo")
    sub(summary, "AliquotaIVA", "22.00")
    sub(summary, "ImponibileImporto", "%.2f" % taxable)
    sub(summary, "Imposta", "%.2f" % (taxable * 0.22))
    return etree.tostring(root, xml_declaration=True, encoding="UTF-8", pretty_print=True)


def main():
    schema_file, signature_file, lines, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    schema_doc = etree.parse(schema_file, etree.XMLParser(no_network=True))
    for node in schema_doc.getroot():
        if isinstance(node.tag, str) and node.tag.endswith("import") and node.get("namespace") == NS_DS:
            node.set("schemaLocation", signature_file)
    schema = etree.XMLSchema(schema_doc)
    best_build = best_validate = float("inf")
    for _ in range(repetitions):
        start = time.perf_counter()
        data = build(lines)
        built = time.perf_counter()
        document = etree.fromstring(data, etree.XMLParser(no_network=True))
        if not schema.validate(document):
            sys.exit("invalid: %s" % schema.error_log.last_error)
        done = time.perf_counter()
        best_build = min(best_build, built - start)
        best_validate = min(best_validate, done - built)
    print("%.4f %.4f" % (best_build * 1000, best_validate * 1000))


if __name__ == "__main__":
    main()
