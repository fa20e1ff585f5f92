#pragma once
// The background of a cell of the FILCONAD layout editor's grids (Windows values 0x00BBGGRR):
// the title row (row 0) the title colour, odd rows white, even rows the alternate colour; the
// first three columns 12 steps darker and "Tipo Dato" and "Riempi con" 6 steps darker.
namespace exchange {

int FilconadCellBackground(int row, int column, int alternateColour, int titleColour);

}  // namespace exchange
