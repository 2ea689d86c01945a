#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"

#include <QDate>

namespace orvik {

class TSchueler;

// A time-limited event of a pupil (exchange, stay abroad, leave): whether
// the pupil counts as away today and the words shown for it.
class TBefristeterVorgang : public TBaseObject {
    ORVIK_MODEL_CLASS(TBefristeterVorgang, TBaseObject)
public:
    // Starts today, without end.
    TBefristeterVorgang();

    QString Vorgang() const { return FVorgang; }
    void SetVorgang(const QString& v) { SetField(FVorgang, v); }
    QDateTime Von() const { return FVon; }
    void SetVon(const QDateTime& v) { SetField(FVon, v); }
    QDateTime Bis() const { return FBis; }
    // Stores the later of Von and the value (an unset value stores Von).
    void SetBis(const QDateTime& v);
    TSchueler* Schueler() const;

    bool IsEmpty() const;
    // The text names one of the words (letters a to z compared without case).
    bool IstAbgaengerRelevant() const;
    // Not deleted, relevant and running on the day.
    bool IstAktuellAbgaengerRelevant(const QDate& heute = QDate::currentDate()) const;
    // The words the text names, joined by "/".
    QString BefristungsWort() const;

    static const QStringList& Woerter();

    QString GetCaption() const override { return FVorgang; }
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FVorgang;
    QDateTime FBis;
    QDateTime FVon;
};

class TBefristeteVorgaengeListe : public TTypedList<TBefristeterVorgang, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TBefristeteVorgaengeListe, TBaseObjectList)
public:
    using TTypedList<TBefristeterVorgang, TBaseObjectList>::TTypedList;
    bool IstAktuellAbgaenger(const QDate& heute = QDate::currentDate()) const;
    // " (Befr. Vorgang: word)" or " (Befr. Vorgänge: w1,w2)"; empty for none.
    QString AktuellAbgaengerGrund(const QDate& heute = QDate::currentDate()) const;
};

// Reads the unread event lists of the pupils with IN-list statements of at
// most 500 keys (one for a group) instead of one statement per pupil.
void BefristeteVorgaengeVorladen(const std::vector<TSchueler*>& schueler);

} // namespace orvik
