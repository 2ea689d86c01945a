#pragma once

#include "datamodel/classinfo.h"

#include <QString>

namespace orvik {

// Tables of the simple lookup classes: the first row whose class the given
// class is or derives from. No row raises "Für die Klasse %s konnte kein
// Tabellenname bestimmt werden.".
QString BezeichnungTableName(const TClassInfo& cls);
bool IsBezeichnungClass(const TClassInfo& cls);
QString KennzahlBezeichnungTableName(const TClassInfo& cls);
bool IsKennzahlBezeichnungClass(const TClassInfo& cls);

} // namespace orvik
