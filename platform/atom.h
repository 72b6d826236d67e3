// Global atoms: texts known by a number, as the DDE messages carry them.
//
// Each process keeps its own table; a DDE message that goes to another process carries the texts
// of its atoms, and the layer there adds them to its table (platform/user/dde.h).
#pragma once

#include "platform/windef.h"

namespace win {

using ATOM = WORD;

// The atom of the text (compared without regard to case), from 0xC000, its count raised; 0 for an
// empty text, one longer than 255 characters, or a full table.
ATOM GlobalAddAtom(LPCSTR name);
// Lowers the atom's count, removing it at 0; returns 0, or the atom when it is unknown.
ATOM GlobalDeleteAtom(ATOM atom);
// The atom of the text without adding it; 0 when there is none.
ATOM GlobalFindAtom(LPCSTR name);
// Copies the atom's text, cut to size - 1 characters; the number copied, 0 for an unknown atom.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

} // namespace win

namespace win::test {

// Atoms that exist now.
int global_atoms_in_use();
void reset_global_atoms();

} // namespace win::test
