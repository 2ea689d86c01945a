#pragma once

#include "exams/dm/ppdm.h"

namespace orvik {

// The boxes, cursor and error list the exam-plan data module asks for, as
// the program shows them.
TPPDMHooks PPDMFensterHooks();

// The test of the stored plan of one type from the main menu; nothing
// happens without an open year group.
void PPlanUeberpruefen(PPlanTypen typ);

} // namespace orvik
