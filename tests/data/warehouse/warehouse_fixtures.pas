{ Writes warehouse files as the original program's packed records lay them out:
  - PnotaMag_.q24, the stock-quantity journal of 2024: the blank record 0, then posting 1
    (kind 9 of 12/03/2024, article "VITE" "Vite M6" "PZ", party "Modifica Anagrafica", change -3
    from 10 to 7) and posting 2 (kind 3 of 15/03/2024, article "DADO" "Dado M6" "PZ", document
    "15", party "Rossi Srl", town "Verona", province "VR", postcode "37100", zone "Nord",
    change -2 from 7 to 5, analysis codes 1 2 3 4, client codes 11 12 13, new client, VAT 22);
  - DbaseN_1.KEY, the bill-of-materials key file: identifiers 0 and 1 none, identifier 2 has
    its master bill at record 1 of the master chain file;
  - DbaseN_1.DTT, the master chain file: the header (free list at record 3), record 1 "TESTA"
    "PZ" formula "2*L" (quantity 2, waste 5, cost 0.35, print reference 4, component article 8,
    compound 2) linked to record 2 "GAMBO" "CM" (quantity 1.5), and record 3 free.
  Build and run once in this folder: fpc warehouse_fixtures.pas && ./warehouse_fixtures }
program warehouse_fixtures;

{$mode objfpc}{$H-}

type
  TPosting = packed record
    NumPN: LongInt;
    TpMovPN, PNG, PNM, PNA: Word;
    QTA, PnImporto, PnCosto, PnSconto: Double;
    PnCodProd1, PnCodProd2, PnCodProd3, PnCodProd0: LongInt;
    PnCodCli1, PnCodCli2, PnCodCli3: LongInt;
    PnNuovoCli: Boolean;
    Text: string[255];
    Reserved: array[1..27] of Byte;
    PnIva: Single;
    Mark: Char;
  end;

  TBomRecord = packed record
    Next, Component, Compound: LongInt;
    State: Char;
    Qta, Sfrido, Costo, Reserved: Double;
    TipoPdp: Byte;
    Text: string[216];
    Filler: array[1..37] of Byte;
  end;

const
  NoRecord = 99999999;

var
  journal: file of TPosting;
  keys: file of LongInt;
  chain: file of TBomRecord;
  p: TPosting;
  b: TBomRecord;
  k: LongInt;

procedure Blank(var r: TPosting);
begin
  FillChar(r, SizeOf(r), 0);
  r.Mark := 'N';
end;

procedure BlankBom(var r: TBomRecord);
begin
  FillChar(r, SizeOf(r), 0);
  r.Next := NoRecord;
  r.Component := NoRecord;
  r.Compound := NoRecord;
  r.State := 'V';
end;

begin
  if SizeOf(TPosting) <> 361 then Halt(1);
  if SizeOf(TBomRecord) <> 300 then Halt(1);

  Assign(journal, 'PnotaMag_.q24');
  Rewrite(journal);
  Blank(p);
  Write(journal, p);
  Blank(p);
  p.NumPN := 1; p.TpMovPN := 9; p.PNG := 12; p.PNM := 3; p.PNA := 2024;
  p.QTA := -3; p.PnImporto := 10; p.PnCosto := 7;
  p.Text := 'VITE~Vite M6~PZ~~Modifica Anagrafica~~~~~';
  Write(journal, p);
  Blank(p);
  p.NumPN := 2; p.TpMovPN := 3; p.PNG := 15; p.PNM := 3; p.PNA := 2024;
  p.QTA := -2; p.PnImporto := 7; p.PnCosto := 5;
  p.PnCodProd1 := 1; p.PnCodProd2 := 2; p.PnCodProd3 := 3; p.PnCodProd0 := 4;
  p.PnCodCli1 := 11; p.PnCodCli2 := 12; p.PnCodCli3 := 13;
  p.PnNuovoCli := True; p.PnIva := 22;
  p.Text := 'DADO~Dado M6~PZ~15~Rossi Srl~Verona~VR~37100~Nord~';
  Write(journal, p);
  Close(journal);

  Assign(keys, 'DbaseN_1.KEY');
  Rewrite(keys);
  k := NoRecord; Write(keys, k);
  k := NoRecord; Write(keys, k);
  k := 1; Write(keys, k);
  Close(keys);

  Assign(chain, 'DbaseN_1.DTT');
  Rewrite(chain);
  BlankBom(b);
  b.Next := 3;
  Write(chain, b);
  FillChar(b, SizeOf(b), 0);
  b.Next := 2; b.Component := 8; b.Compound := 2; b.State := 'N';
  b.Qta := 2; b.Sfrido := 5; b.Costo := 0.35; b.TipoPdp := 4;
  b.Text := 'TESTA~PZ~2*L~';
  Write(chain, b);
  FillChar(b, SizeOf(b), 0);
  b.Next := NoRecord; b.Component := NoRecord; b.Compound := 2; b.State := 'N';
  b.Qta := 1.5;
  b.Text := 'GAMBO~CM~~';
  Write(chain, b);
  BlankBom(b);
  Write(chain, b);
  Close(chain);
end.
