#pragma once

namespace orvik {

// Before the application object exists: dates and times that Qt takes from
// the system locale (the file dialogs' columns, among them) in German, also
// on a machine set to another language. Only the time category changes; a
// locale forced for all categories keeps its value for the others.
void DeutscheZeitformate();

} // namespace orvik
