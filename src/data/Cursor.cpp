#include "data/Cursor.h"

bool Cursor::First(int linhas)
{
    p_.atual = linhas == 0 ? -1 : 0;
    p_.bof = true;
    p_.eof = linhas == 0;
    return true;
}

bool Cursor::Last(int linhas)
{
    p_.atual = linhas == 0 ? -1 : linhas - 1;
    p_.bof = linhas == 0;
    p_.eof = true;
    return true;
}

// As in the classic record set: a move not blocked by its own flag clears
// both flags first; one that finds no row to move to sets its flag.
bool Cursor::Next(int linhas)
{
    if (p_.eof)
        return false;
    p_.bof = p_.eof = false;
    if (p_.atual < linhas - 1)
        ++p_.atual;
    else
        p_.eof = true;
    return true;
}

bool Cursor::Prior(int)
{
    if (p_.bof)
        return false;
    p_.bof = p_.eof = false;
    if (p_.atual > 0)
        --p_.atual;
    else
        p_.bof = true;
    return true;
}

bool Cursor::Vai(int n, int linhas)
{
    if (n < 1 || n > linhas || n - 1 == p_.atual)
        return false;
    p_.atual = n - 1;
    p_.bof = p_.eof = false;
    return true;
}

bool Cursor::VoltaA(const PosicaoCursor &p, int linhas)
{
    if (p.atual < -1 || p.atual >= linhas || (p.atual == -1 && linhas > 0))
        return First(linhas);
    p_ = p;
    return true;
}
