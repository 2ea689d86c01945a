/*
 * Keeps named report values and shows a report that reads them. Names are stored and looked up in
 * lower case; Zeige lends this lookup to the report engine for one showing and then gives the
 * engine its earlier handler and null option back. The filter and the text helpers prepare rows
 * and texts for the lists built on this class.
 */
#include "reports/pruefungsliste.h"

#include "platform/dataset/dataset.h"
#include "reports/abifrreport.h"
#include "reports/functions.h"

namespace orvik {

TPruefungsListe::TPruefungsListe(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_inFilter(std::move(inFilter))
{
}

// An unknown name returns false and leaves value untouched.
bool TPruefungsListe::GetValue(const QString& name, QVariant& value) const
{
    const auto it = m_werte.constFind(name.toLower());
    if (it == m_werte.cend())
        return false;
    value = *it;
    return true;
}

QString TPruefungsListe::PKText(const QVariant& kennung) { return TFunctions::CodeText(TFunctions::PKTexte, kennung); }

QString TPruefungsListe::Verbunden(std::initializer_list<QVariant> teile)
{
    QStringList out;
    for (const QVariant& t : teile)
        if (const QString s = t.toString(); !s.isEmpty())
            out << s;
    return out.join(u' ');
}

// Rounds to one decimal place, so 2.25 or 2 never print bare: 2 gives "2,0", while null gives an
// empty text.
QString TPruefungsListe::DurchschnittText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    return QString::number(v.toDouble(), 'f', 1).replace(u'.', u',');
}

void TPruefungsListe::FilterAufSchueler(Dataset& d)
{
    // Without a predicate each row is kept. The lambda holds this object, so the dataset must not
    // be filtered after its end.
    d.onFilterRecord = [this](Dataset& ds) {
        return !m_inFilter || m_inFilter(ds.value(QStringLiteral("SchuelerNr")).toString());
    };
    d.setFiltered(true);
}

void TPruefungsListe::Zeige(const QString& id, bool nullsLeer)
{
    TAbiFRReport* report = GetReport();
    struct Zurueck {
        TAbiFRReport* r;
        bool nulls;
        std::function<bool(const QString&, QVariant&)> werte;
        ~Zurueck()
        {
            r->convertNulls = nulls;
            r->onGetValue = werte;
        }
    } zurueck{report, report->convertNulls, report->onGetValue};
    if (nullsLeer)
        report->convertNulls = false;
    report->onGetValue = [this](const QString& name, QVariant& value) { return GetValue(name, value); };
    SetReportID(id);
    report->SetUseOnlyPages({});
    ShowReport(false);
}

} // namespace orvik
