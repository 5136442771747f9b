#pragma once
// Where a record set stands over its rows, with the beginning and end flags
// of the classic record-set semantics. It knows only how many rows there
// are: moving over them is arithmetic, kept apart from fetching and keeping
// them. Each move says whether the record set must tell its listeners.

// Where the cursor stands, flags included, so that a walk over every row (a
// printout) can put it back on the row the form shows.
struct PosicaoCursor {
    int atual = -1;
    bool bof = true;
    bool eof = true;
};

class Cursor {
public:
    int Atual() const { return p_.atual; }
    bool Bof() const { return p_.bof; }
    bool Eof() const { return p_.eof; }
    PosicaoCursor Posicao() const { return p_; }

    // No row (a closed record set).
    void Reinicia() { p_ = {}; }
    // The moves over `linhas` rows; true when the record set is to tell
    // its listeners (First and Last always tell).
    bool First(int linhas);
    bool Last(int linhas);
    bool Next(int linhas);
    bool Prior(int linhas);
    // To the row of 1-based number n; nothing for a number out of range or
    // the row already current.
    bool Vai(int n, int linhas);
    // Back to p; a position the rows no longer hold goes to the first row.
    bool VoltaA(const PosicaoCursor &p, int linhas);

private:
    PosicaoCursor p_;
};
