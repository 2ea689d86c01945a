#pragma once

#include "exams/dm/ppdm.h"

namespace orvik {

// The boxes, cursor and error list the exam-plan data module asks for, as
// the program shows them.
TPPDMHooks PPDMFensterHooks();

// The test of the stored plan of one type with its verdict in a box.
void PPlanUeberpruefen(const TPPDMUmgebung& umgebung, PPlanTypen typ);
// The same from the main menu on the open year group (nothing without one).
void PPlanUeberpruefen(PPlanTypen typ);

} // namespace orvik
