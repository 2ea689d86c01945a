#pragma once

namespace orvik {

class TSchueler;

// After a pupil's save: the memberships of its deleted guardians' deleted
// references show as deleted in the context's school-year tree, and every other copy of the pupil in the context's
// school-year tree takes its values (with a debug line each).
void SchuljahrBaumAbgleichen(TSchueler& schueler);

} // namespace orvik
