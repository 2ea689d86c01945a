#pragma once

namespace orvik {

class TPerson;

// A copy of the person of its own class (teacher, guardian, pupil or plain
// person) that is never saved through its holder (posClean; posCreate
// stays for a person not stored yet).
TPerson* PersonKopie(const TPerson& person);

} // namespace orvik
