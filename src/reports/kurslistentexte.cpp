/*
 * Shared helpers for course lists: they add and fill text fields for four half-years, set display
 * formats and show a report under a temporary value handler. HJFelder must run before HJWerte,
 * which fills the fields it declares.
 */
#include "reports/kurslistentexte.h"

#include "domain/abitypes.h"
#include "platform/dataset/dataset.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"

#include <vector>

#include <algorithm>

namespace orvik::kurslisten {

QString KennungsText(const QVariant& kennung)
{
    // Tested before toInt(), which would turn an empty value into 0, a valid code.
    if (kennung.isNull() || kennung.toString().isEmpty())
        return QStringLiteral("--");
    const int k = kennung.toInt();
    return k >= 0 && k < PKennungenCount ? abiText(PKennungenKurzText[size_t(k)]) : QStringLiteral("--");
}

QString HJText(const Dataset& d, int h)
{
    const QVariant von = d.value(QStringLiteral("Von"));
    const QVariant bis = d.value(QStringLiteral("Bis"));
    // With Von 1 and Bis 2, half-year 3 gives "----"; half-year 2 with grade 7 and PVFach2 "Ma"
    // gives "07(Ma)".
    if (von.isNull() || bis.isNull() || h < von.toInt() || h > bis.toInt())
        return QStringLiteral("----");
    const QString n = QString::number(h);
    QString text = Zweistellig(d.value(QStringLiteral("Leistung") + n));
    const QString pv = d.value(QStringLiteral("PVFach") + n).toString();
    if (!pv.isEmpty())
        text += u'(' + pv + u')';
    return text;
}

QString Zweistellig(const QVariant& v)
{
    if (v.isNull() || v.toString().isEmpty())
        return {};
    bool ok = false;
    const int n = v.toInt(&ok);
    // Pads numbers to two digits, 7 to "07"; text that is not a number passes unchanged.
    return ok ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : v.toString();
}

void HJFelder(Dataset& d)
{
    for (int h = 1; h <= 4; ++h)
        d.addCalcField(QStringLiteral("HJ%1").arg(h)).setSize(10);
}

void HJWerte(Dataset& d)
{
    for (int h = 1; h <= 4; ++h)
        d.setValue(QStringLiteral("HJ%1").arg(h), HJText(d, h));
}

void Formate(Dataset& d, std::initializer_list<const char*> zweistellig)
{
    if (Field* f = d.findField(QStringLiteral("Geburtsdatum")))
        f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    // Fields the dataset lacks are skipped, so lists with different columns can share the call.
    for (const char* name : zweistellig)
        if (Field* f = d.findField(QLatin1String(name)))
            f->setDisplayFormat(QStringLiteral("00"));
}

QString Liste(const QSet<int>& werte)
{
    // A QSet has no fixed order; sorting as numbers makes 10 and 2 come out as "2,10".
    QList<int> l(werte.begin(), werte.end());
    std::sort(l.begin(), l.end());
    QStringList t;
    for (int v : l)
        t << QString::number(v);
    return t.join(u',');
}

void Zeigen(TAbiFrxHelper& front, std::function<bool(const QString&, QVariant&)> wert,
            std::initializer_list<Dataset*> schliessen)
{
    TAbiFRReport* report = front.GetReport();
    // Copies the old handler before the new one is installed, then restores it and closes the
    // datasets, also on a throw.
    struct Zurueck {
        TAbiFRReport* r;
        std::function<bool(const QString&, QVariant&)> vorher;
        std::vector<Dataset*> d;
        ~Zurueck()
        {
            r->onGetValue = std::move(vorher);
            for (Dataset* x : d)
                x->close();
        }
    } zurueck{report, report->onGetValue, std::vector<Dataset*>(schliessen)};
    report->onGetValue = std::move(wert);
    front.ShowReport(false);
}

} // namespace orvik::kurslisten
