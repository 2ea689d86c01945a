#pragma once

namespace orvik {

// Registers the openers of the oral-exam printouts: the exam-result
// lists, the notices, the minutes, the day overview, the further oral
// exams and the plan lists.
void RegistrierePruefungsListen();

} // namespace orvik
