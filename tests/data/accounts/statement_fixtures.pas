{ Writes the statement-of-account files of archive 1 as the original program's packed
  records lay them out, after three postings: party 7 gets "Ns Fattura" of 10/03/2021 (debit
  122, document 15, progressive 1000); party 9 gets "V/s Fattura" of 12/03/2021 (reference
  "A-22", credit 50.5, document 22, progressive 1001); party 7 then gets an earlier "Acconto"
  of 01/03/2021 (credit 20, no document, progressive 1002), which takes the place of its first
  record and moves the invoice to a record appended at the end.
  Build and run once in this folder: fpc statement_fixtures.pas && ./statement_fixtures }
program statement_fixtures;

{$mode objfpc}{$H-}

type
  TKey = packed record
    Party: LongInt;
    First: LongInt;
    Status: Char;
  end;

  TMovement = packed record
    Day, Month, Year: Word;
    Description: string[72];
    Reference: string[15];
    Credit: Double;
    Debit: Double;
    DocNumber: LongInt;
    DocYear: Word;
    Series: Byte;
    Progressive: LongInt;
    Reserved: array[1..20] of Byte;
    Next: LongInt;
    Party: LongInt;
    Status: Char;
  end;

const
  NoMovement = 99999999;

var
  keys: file of TKey;
  movements: file of TMovement;

procedure WriteKey(party, first: LongInt);
var
  k: TKey;
begin
  FillChar(k, SizeOf(k), 0);
  k.Party := party;
  k.First := first;
  k.Status := 'N';
  Write(keys, k);
end;

procedure WriteMovement(d, m, y: Word; const description, reference: ShortString; credit, debit: Double;
  docNumber: LongInt; progressive, next, party: LongInt);
var
  r: TMovement;
begin
  FillChar(r, SizeOf(r), 0);
  r.Day := d;
  r.Month := m;
  r.Year := y;
  r.Description := description;
  r.Reference := reference;
  r.Credit := credit;
  r.Debit := debit;
  r.DocNumber := docNumber;
  r.DocYear := y;
  r.Series := 0;
  r.Progressive := progressive;
  r.Next := next;
  r.Party := party;
  r.Status := 'N';
  Write(movements, r);
end;

begin
  if (SizeOf(TKey) <> 9) or (SizeOf(TMovement) <> 151) then Halt(1);
  Assign(keys, 'EstCon1.KEY');
  Rewrite(keys);
  WriteKey(7, 0);
  WriteKey(9, 1);
  Close(keys);
  Assign(movements, 'EstCon1.ARC');
  Rewrite(movements);
  WriteMovement(1, 3, 2021, 'Acconto', '', 20, 0, 0, 1002, 2, 7);
  WriteMovement(12, 3, 2021, 'V/s Fattura', 'A-22', 50.5, 0, 22, 1001, NoMovement, 9);
  WriteMovement(10, 3, 2021, 'Ns Fattura', '15', 0, 122, 15, 1000, NoMovement, 7);
  Close(movements);
end.
