#pragma once

#include "domain/abitypes.h"
#include "domain/enumset.h"

#include <QString>

class QTreeWidget;

namespace orvik {

class TKW;

// Texts of the optimisation lists.
QString OptGruppeText(OptGruppen g);
QString KursTypText(int typ);
QString KursTypenTexte(KursTypenSet typen);
// One node per optimisation pupil with a child per optimisation choice.
void FillWahlen(const TKW& kw, QTreeWidget* tree);

} // namespace orvik
