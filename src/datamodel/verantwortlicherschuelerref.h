#pragma once

#include "datamodel/baseobject.h"

#include <QDateTime>

namespace orvik {

// One pupil of a guardian, as the guardian's reference list reads it.
class TVerantwortlicherSchuelerRef : public TBaseObject {
    ORVIK_MODEL_CLASS(TVerantwortlicherSchuelerRef, TBaseObject)
public:
    using TBaseObject::TBaseObject;
    QString Nachname;
    QString Vornamen;
    QString Rufname;
    QString Namenszusatz;
    // Invalid when the pupil has not left.
    QDateTime Abgangsdatum;
    QString GetCaption() const override { return Nachname + QStringLiteral(", ") + Rufname; }
};

} // namespace orvik
