#!/bin/sh
# Rebuilds the signed-file fixtures: a throwaway key and certificate (not kept), one small
# invoice signed as DER, BER with streamed chunks, Base64, PEM and detached S/MIME, the same
# invoice with LF line ends signed as detached S/MIME, and the content that
# "openssl cms -verify -noverify -binary" gives for each. Run from this folder.
set -e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Prova Firma" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
sign() { openssl cms -sign -binary -nodetach -signer "$work/cert.pem" -inkey "$work/key.pem" -in fattura.xml "$@"; }
sign -outform DER -out fattura_der.xml.p7m
sign -stream -outform DER -out fattura_ber.xml.p7m
sign -outform PEM -out fattura_pem.xml.p7m
openssl base64 -in fattura_der.xml.p7m -out fattura_b64.xml.p7m
openssl cms -sign -binary -signer "$work/cert.pem" -inkey "$work/key.pem" -in fattura.xml \
  -outform SMIME -out fattura_smime.eml
tr -d '\r' < fattura.xml > "$work/fattura_lf.xml"
openssl cms -sign -binary -signer "$work/cert.pem" -inkey "$work/key.pem" -in "$work/fattura_lf.xml" \
  -outform SMIME -out fattura_lf_smime.eml
for f in fattura_der fattura_ber; do
  openssl cms -verify -noverify -binary -inform DER -in $f.xml.p7m -out $f.verified 2>/dev/null
done
openssl cms -verify -noverify -binary -inform PEM -in fattura_pem.xml.p7m -out fattura_pem.verified 2>/dev/null
for f in fattura_smime fattura_lf_smime; do
  openssl cms -verify -noverify -binary -inform SMIME -in $f.eml -out $f.verified 2>/dev/null
done
