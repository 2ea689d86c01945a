#pragma once

#include "exchange/klausurnoten/tleistung.h"

#include <QString>
#include <array>
#include <optional>

namespace orvik {

// One pupil as named in the workbooks, with a slot for each exam kind P1 to P5.
class TSchuelerData {
public:
    TSchuelerData(const QString& AName, const QString& AVorname) : Name(AName), Vorname(AVorname) {}

    QString Name;
    QString Vorname;
    std::array<std::optional<TLeistung>, 5> Leistungen;
};

} // namespace orvik
