{ Writes one record file per record class of the master archives, as the original
  program's packed records lay them out: a LongInt code, a Char status and the record text
  in short strings of 254 characters, the last one of 130 in some classes (the single-piece
  classes hold one short string of their own capacity). Three records per file:
  a full text (code 57, live), a short text (code 58, deleted), an empty text (code 60, live).
  Build and run once in this folder: fpc record_fixtures.pas && ./record_fixtures }
program record_fixtures;

{$mode objfpc}{$H-}

uses SysUtils;

type
  TRec = packed record
    Code: LongInt;
    Status: Char;
    case Byte of
      0: (S27: string[27]);
      1: (S32: string[32]);
      2: (S50: string[50]);
      3: (S100: string[100]);
      4: (S130: string[130]);
      5: (S160: string[160]);
      6: (S190: string[190]);
      7: (S220: string[220]);
      8: (P: array[1..8] of string[254]);
      9: (P1: array[1..1] of string[254]; L1: string[130]);
      10: (P2: array[1..2] of string[254]; L2: string[130]);
      11: (P3: array[1..3] of string[254]; L3: string[130]);
  end;

const
  Classes: array[1..17] of Integer = (0, 8, 1, 2, 3, 4, 5, 6, 7, 101, 102, 103, 104, 105, 106, 107, 108);
  { Full 254-character pieces and the capacity of the last piece of each class above. }
  FullPieces: array[1..17] of Integer = (0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 6, 8);
  LastCapacity: array[1..17] of Integer = (27, 32, 50, 100, 130, 160, 190, 220, 0, 130, 0, 130, 0, 130, 0, 0, 0);

{ Character i (from 1) of the full text: letters, with e acute every 50th and the euro sign
  (0x80 in Windows-1252) every 77th. }
function TextChar(i: Integer): Char;
begin
  if i mod 77 = 0 then TextChar := #128
  else if i mod 50 = 0 then TextChar := #233
  else TextChar := Chr(Ord('A') + i mod 26);
end;

function FullText(len: Integer): AnsiString;
var
  i: Integer;
begin
  Result := '';
  for i := 1 to len do Result := Result + TextChar(i);
end;

{ Characters 254 * (k - 1) + 1 onwards of a text, at most cap of them. }
function Piece(const t: AnsiString; k, cap: Integer): ShortString;
begin
  Piece := Copy(t, 254 * (k - 1) + 1, cap);
end;

procedure WriteClass(c: Integer);
var
  r: TRec;
  f: file;
  t: AnsiString;
  n, k, full, last: Integer;
begin
  full := FullPieces[c];
  last := LastCapacity[c];
  Assign(f, 'class_' + IntToStr(Classes[c]) + '.A1R');
  Rewrite(f, 1);
  for n := 1 to 3 do
  begin
    FillChar(r, SizeOf(r), 0);
    if n = 1 then t := FullText(254 * full + last)
    else if n = 2 then t := 'Caff'#233' '#128
    else t := '';
    if n = 1 then r.Code := 57 else if n = 2 then r.Code := 58 else r.Code := 60;
    if n = 2 then r.Status := 'A' else r.Status := 'R';
    if (full = 0) then
      case last of
        27: r.S27 := Piece(t, 1, 27);
        32: r.S32 := Piece(t, 1, 32);
        50: r.S50 := Piece(t, 1, 50);
        100: r.S100 := Piece(t, 1, 100);
        130: r.S130 := Piece(t, 1, 130);
        160: r.S160 := Piece(t, 1, 160);
        190: r.S190 := Piece(t, 1, 190);
        220: r.S220 := Piece(t, 1, 220);
      end
    else if last = 0 then
      for k := 1 to full do r.P[k] := Piece(t, k, 254)
    else
      case full of
        1: begin r.P1[1] := Piece(t, 1, 254); r.L1 := Piece(t, 2, 130); end;
        2: begin for k := 1 to 2 do r.P2[k] := Piece(t, k, 254); r.L2 := Piece(t, 3, 130); end;
        3: begin for k := 1 to 3 do r.P3[k] := Piece(t, k, 254); r.L3 := Piece(t, 4, 130); end;
      end;
    { The record of the class: code, status and its pieces, each capacity + 1 bytes. }
    if last > 0 then BlockWrite(f, r, 5 + 255 * full + last + 1)
    else BlockWrite(f, r, 5 + 255 * full);
  end;
  Close(f);
end;

var
  c: Integer;
begin
  for c := 1 to 17 do WriteClass(c);
end.
