/*
 * Decides whether a time-limited event makes a pupil count as away on a given day, and builds the
 * text that gives the reason. An event qualifies when its text contains one of the words from
 * Woerter and the day lies within Von and Bis. The list asks each event in turn, stopping at the
 * first hit for the yes or no answer and collecting the words of all hits for the reason. SetBis
 * is bounded by the Von held at that moment, so Von is to be set first.
 */
#include "datamodel/befristetervorgang.h"

#include "datamodel/schueler.h"
#include "datamodel/textfunktionen.h"

namespace orvik {

namespace {

// Joined by commas; an entry with a blank or a comma is quoted.
QString kommaText(const QStringList& liste)
{
    QStringList teile;
    for (const QString& s : liste) {
        if (s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"'))) {
            QString q = s;
            // Quotes inside an entry are doubled before the outer pair is added, so a"b becomes
            // "a""b".
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            teile << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            teile << s;
        }
    }
    return teile.join(QLatin1Char(','));
}

} // namespace

TBefristeterVorgang::TBefristeterVorgang() : FVon(QDateTime(QDate::currentDate(), QTime(0, 0))) {}

void TBefristeterVorgang::SetBis(const QDateTime& v)
{
    // An end before the start is raised to the start: with Von on 10 May, 3 May is stored as 10
    // May.
    if (!v.isValid() || (FVon.isValid() && v < FVon))
        SetField(FBis, FVon);
    else
        SetField(FBis, v);
}

TSchueler* TBefristeterVorgang::Schueler() const { return Owner() ? dynamic_cast<TSchueler*>(Owner()->Owner()) : nullptr; }

const QStringList& TBefristeterVorgang::Woerter()
{
    static const QStringList w = {QStringLiteral("Schüleraustausch"), QStringLiteral("Ausland"), QStringLiteral("Abwesenheit"),
                                  QStringLiteral("Beurlaubung")};
    return w;
}

bool TBefristeterVorgang::IsEmpty() const
{
    // Matches what the constructor leaves behind: no text, Von today, Bis unset.
    return FVorgang.trimmed().isEmpty() && FVon.date() == QDate::currentDate() && !FBis.isValid();
}

bool TBefristeterVorgang::IstAbgaengerRelevant() const
{
    if (IsEmpty())
        return false;
    // Text and word go through the same conversion and are compared as substrings, so
    // "Auslandsjahr" matches "Ausland".
    const QString text = GrossAZ(FVorgang);
    for (const QString& w : Woerter())
        if (text.contains(GrossAZ(w)))
            return true;
    return false;
}

bool TBefristeterVorgang::IstAktuellAbgaengerRelevant(const QDate& heute) const
{
    if (ObjectState() == posDelete || ObjectState() == posDeleted || !IstAbgaengerRelevant())
        return false;
    const QDate von = FVon.date();
    const QDate bis = FBis.date();
    // Both boundary days count. Without an end only the first day does: Von 1 May with Bis unset
    // is true on 1 May and false on 2 May.
    if (heute == von || (bis.isValid() && heute == bis))
        return true;
    return von.isValid() && bis.isValid() && heute > von && heute < bis;
}

QString TBefristeterVorgang::BefristungsWort() const
{
    const QString text = GrossAZ(FVorgang);
    QStringList gefunden;
    // The order is that of Woerter, not of the text: "Beurlaubung, Ausland" gives
    // "Ausland/Beurlaubung".
    for (const QString& w : Woerter())
        if (text.contains(GrossAZ(w)))
            gefunden << w;
    return gefunden.join(QLatin1Char('/'));
}

void TBefristeterVorgang::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* v = dynamic_cast<const TBefristeterVorgang*>(&source)) {
        // The fields are copied directly, so neither SetField nor the lower bound of SetBis
        // applies here.
        FVorgang = v->FVorgang;
        FBis = v->FBis;
        FVon = v->FVon;
    }
}

QVariant TBefristeterVorgang::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Vorgang"))
        return FVorgang;
    if (PropIs(name, "Von"))
        return FVon;
    if (PropIs(name, "Bis"))
        return FBis;
    return TBaseObject::GetPropValue(name);
}

bool TBefristeteVorgaengeListe::IstAktuellAbgaenger(const QDate& heute) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->IstAktuellAbgaengerRelevant(heute))
            return true;
    return false;
}

QString TBefristeteVorgaengeListe::AktuellAbgaengerGrund(const QDate& heute) const
{
    // One entry per current event, repeats included. A slash joins words within an event and a
    // comma separates events, as in "Ausland/Beurlaubung,Abwesenheit".
    QStringList woerter;
    for (int i = 0; i < Count(); ++i) {
        const TBefristeterVorgang* v = GetItems(i);
        if (!v->IstAktuellAbgaengerRelevant(heute))
            continue;
        const QString w = v->BefristungsWort();
        if (!w.isEmpty())
            woerter << w;
    }
    if (woerter.isEmpty())
        return {};
    if (woerter.size() == 1)
        return QStringLiteral(" (%1 %2)").arg(QStringLiteral("Befr. Vorgang: "), woerter.first());
    return QStringLiteral(" (%1 %2)").arg(QStringLiteral("Befr. Vorgänge: "), kommaText(woerter));
}

} // namespace orvik
