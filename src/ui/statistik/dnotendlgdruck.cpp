// The return file and the two printouts of the averages window.
#include "ui/statistik/dnotendlg.h"

#include "data/abiquery.h"
#include "data/globaldm.h"
#include "exchange/abirm/abirmeinstellungen.h"
#include "exchange/abirm/rueckmeldung.h"
#include "platform/dataset/memorytable.h"
#include "platform/reports/reportdatasource.h"
#include "platform/ui/fehlerbericht.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include <cmath>

namespace orvik {

namespace {

// Report names match regardless of case, so "szugelassen" finds "SZugelassen". The second argument
// is read as Latin-1.
bool gleich(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

int weiblich(const TAnzahlRec& a) { return a.Weiblich.Gesamt(); }

} // namespace

// Adding 0.5 before floor rounds halves up: 1 of 8 is 12.5 and gives "13". A whole of zero gives
// "*" instead of a division by zero.
QString TDNotenReport::ProzentText(int teil, int ganzes)
{
    if (ganzes == 0)
        return QStringLiteral("*");
    return QString::number(qint64(std::floor(double(teil) / ganzes * 100 + 0.5)));
}

// Tests the admitted count alone. The passed and participating counts may still be zero, so
// whoever divides by them needs a guard of its own.
TAbiData& TDNotenReport::GetAbiData()
{
    if (m_daten.ZugelassenSchueler.Gesamt() == 0)
        throw Exception(QString::fromUtf8("keine zugelassenen Schüler gefunden"));
    return m_daten;
}

QString TDNotenReport::GetSchulartText() const { return TRueckmeldung::GetSchulartText(m_schulart); }

bool TDNotenReport::zugelassenWert(const QString& n, QVariant& v)
{
    // The order carries meaning: names come in pairs of total and female, and each pair belongs to
    // one group. Index 3, "SBestandenW", falls under i < 4 and so picks the passed group; being
    // odd, it takes the female count. A new name has to keep this pattern or the index tests must
    // change with it.
    const char* namen[] = {"SZugelassen", "SZugelassenW", "SBestanden", "SBestandenW", "STeilgenommen", "STeilgenommenW"};
    for (int i = 0; i < 6; ++i)
        if (gleich(n, namen[i])) {
            const TAbiData& d = GetAbiData();
            const TAnzahlRec& a = i < 2 ? d.ZugelassenSchueler : i < 4 ? d.BestandenSchueler : d.TeilgenommenSchueler;
            v = QString::number(i % 2 ? weiblich(a) : a.Gesamt());
            return true;
        }
    // There is no stored count for this. It is the difference of participating and passed, so 48
    // participating and 45 passed give "3"; admitted pupils who did not take part are not
    // included.
    if (gleich(n, "SNichtBestanden") || gleich(n, "SNichtBestandenW")) {
        const TAbiData& d = GetAbiData();
        const bool w = gleich(n, "SNichtBestandenW");
        v = QString::number(w ? weiblich(d.TeilgenommenSchueler) - weiblich(d.BestandenSchueler)
                              : d.TeilgenommenSchueler.Gesamt() - d.BestandenSchueler.Gesamt());
        return true;
    }
    return false;
}

bool TDNotenReport::notenWert(const QString& n, QVariant& v)
{
    // Both ends of the range are included.
    const auto summe = [this](int von, int bis) {
        int s = 0;
        for (int z = von; z <= bis; ++z)
            s += GetAbiData().DNoten(z);
        return s;
    };
    // The names S10 to S40 are generated and compared one by one, so S23 reads DNoten(23). The
    // temporary byte array lives until the comparison has returned, which keeps constData() valid.
    for (int z = 10; z <= 40; ++z)
        if (gleich(n, QStringLiteral("S%1").arg(z).toLatin1().constData())) {
            v = QString::number(GetAbiData().DNoten(z));
            return true;
        }
    for (int i = 1; i <= 4; ++i) {
        // The first three bands hold ten values each, 10 to 19, 20 to 29 and 30 to 39; the fourth
        // holds 40 alone. The sum is formed before the name is compared, so with nobody admitted
        // GetAbiData raises here even for a name this method does not know.
        const int s = i == 4 ? summe(40, 40) : summe(i * 10, i * 10 + 9);
        if (gleich(n, QStringLiteral("Summe%1").arg(i).toLatin1().constData())) {
            v = QString::number(s);
            return true;
        }
        // The share refers to the passed pupils, not to the admitted ones: a band of 12 among 48
        // passed gives "25".
        if (gleich(n, QStringLiteral("Prozent%1").arg(i).toLatin1().constData())) {
            v = ProzentText(s, GetAbiData().BestandenSchueler.Gesamt());
            return true;
        }
    }
    if (gleich(n, "SummeDNote") || gleich(n, "MittlereDNote")) {
        const TAbiData& d = GetAbiData();
        const int bestanden = d.BestandenSchueler.Gesamt();
        // With nobody passed there is no mean to form, and "--" also avoids the division by zero.
        // Otherwise the decimal sign follows the default locale.
        if (bestanden == 0)
            v = QStringLiteral("--");
        else if (gleich(n, "SummeDNote"))
            v = QLocale().toString(d.SummeDNote, 'f', 1);
        else
            v = QLocale().toString(d.SummeDNote / bestanden, 'f', 2);
        return true;
    }
    return false;
}

bool TDNotenReport::ReportGetValue(const QString& n, QVariant& v)
{
    // The admitted pupils are the base of the percentages, hence the constant. It is answered
    // before GetAbiData is reached, so this name never raises.
    if (gleich(n, "PZugelassen")) {
        v = QStringLiteral("100");
        return true;
    }
    if (zugelassenWert(n, v) || notenWert(n, v))
        return true;
    const auto prozent = [&](const char* name, int teil, int ganzes) {
        if (!gleich(n, name))
            return false;
        v = ProzentText(teil, ganzes);
        return true;
    };
    if (!gleich(n, "PBestanden") && !gleich(n, "PNichtBestanden") && !gleich(n, "PTeilgenommen"))
        return false;
    const TAbiData& d = GetAbiData();
    const int zu = d.ZugelassenSchueler.Gesamt(), be = d.BestandenSchueler.Gesamt(), te = d.TeilgenommenSchueler.Gesamt();
    // The bases differ: passed and participating are measured against admitted, not passed against
    // participating. With 50 admitted, 48 participating and 45 passed the results are 90, 96 and
    // 6, so passed and not passed need not add up to 100.
    return prozent("PBestanden", be, zu) || prozent("PNichtBestanden", te - be, te) || prozent("PTeilgenommen", te, zu);
}

bool TDNotenReport::RueckmeldedatenReportGetValue(const QString& n, QVariant& v)
{
    if (gleich(n, "SchulNr")) {
        v = m_schulnummer;
        return true;
    }
    if (gleich(n, "Schulart")) {
        v = GetSchulartText();
        return true;
    }
    if (gleich(n, "DBEinheitlich")) {
        v = true;
        return true;
    }
    // Here the names are grouped by three, totals first and female counts after. Index 4,
    // "SABestandenW", has remainder 1 and picks the passed group; being at least 3, it takes
    // Weiblich.Ausl.
    const char* ausl[] = {"SAZugelassen", "SABestanden", "SATeilgenommen", "SAZugelassenW", "SABestandenW", "SATeilgenommenW"};
    for (int i = 0; i < 6; ++i)
        if (gleich(n, ausl[i])) {
            const TAbiData& d = GetAbiData();
            const TAnzahlRec& a = i % 3 == 0 ? d.ZugelassenSchueler : i % 3 == 1 ? d.BestandenSchueler : d.TeilgenommenSchueler;
            v = QString::number(i < 3 ? a.AuslGesamt() : a.Weiblich.Ausl);
            return true;
        }
    if (gleich(n, "JGAJahrgang") || gleich(n, "JGAAnzahl")) {
        const TAbiData& d = GetAbiData();
        // The year-group line to print is the current row of the report's dataset. If the report
        // module or the dataset is missing, or has another type, the cast yields null and row 0 is
        // used.
        const auto* src = AbiFrxReportDM()
                              ? dynamic_cast<const UserReportSource*>(
                                    AbiFrxReportDM()->Report->findDataset(QStringLiteral("GebJGAnzahl")))
                              : nullptr;
        // Keeps the row inside the list. The inner max matters for an empty list: its upper bound
        // would be -1, and std::clamp needs a lower bound that is not above the upper one. The
        // empty list itself is turned away before it is indexed.
        const int row = std::clamp(src ? src->row() : 0, 0, std::max(0, d.FJahrgangsAnzahlen.Count() - 1));
        if (d.FJahrgangsAnzahlen.Count() == 0)
            return false;
        const TJahrgangsAnzahl& e = d.FJahrgangsAnzahlen[row];
        v = QString::number(gleich(n, "JGAJahrgang") ? e.Jahrgang() : e.GetAnzahl());
        return true;
    }
    // If zugelassenWert made the condition true, v is already filled and only true has to be
    // returned; the mean still has to be fetched from notenWert.
    if (gleich(n, "MittlereDNote") || zugelassenWert(n, v))
        return gleich(n, "MittlereDNote") ? notenWert(n, v) : true;
    // Only S10 to S40 are passed on. Other names known to notenWert, such as "Summe1", return
    // false here and are answered by the fallback that zeige installs.
    for (int z = 10; z <= 40; ++z)
        if (gleich(n, QStringLiteral("S%1").arg(z).toLatin1().constData()))
            return notenWert(n, v);
    return false;
}

void TDNotenReport::zeige(const QString& reportId)
{
    Front->SetReportID(reportId);
    TAbiFRReport* r = Front->GetReport();
    // ShowReport is still called without a report object; only the value handler is left out.
    if (!r) {
        Front->ShowReport(false);
        return;
    }
    r->ReportID = reportId;
    Front->UseOnlyPagesIntern.clear();
    // The handler is replaced just for this one display, so the previous one is kept for
    // restoring.
    auto vorher = r->onGetValue;
    // For the return data the special names are tried first and the general ones after. The flag
    // is captured by value, so the handler does not depend on the reportId reference.
    r->onGetValue = [this, rueck = reportId == QLatin1String("Rueckmeldung")](const QString& n, QVariant& v) {
        return rueck ? RueckmeldedatenReportGetValue(n, v) || ReportGetValue(n, v) : ReportGetValue(n, v);
    };
    // Restores the old handler on leaving the scope, also when ShowReport throws. Otherwise a
    // handler that captures this dialog would stay in the report.
    struct Zurueck {
        TAbiFRReport* r;
        decltype(vorher) v;
        ~Zurueck() { r->onGetValue = std::move(v); }
    } zurueck{r, std::move(vorher)};
    Front->ShowReport(false);
}

void TDNotenReport::DNOAnzeigenButtonClick() { zeige(QStringLiteral("DNotenUebers")); }

void TDNotenReport::RMDAnzeigenButtonClick()
{
    // Incomplete data may be previewed after a Yes, whereas RueckmeldungBtnClick refuses to write
    // a file from it.
    if (!AlleDatenEingegeben() &&
        frage(QString::fromUtf8("Es wurden noch nicht alle erforderlichen Daten eingegeben.\r\nSollen die "
                                "Rückmeldedaten trotzdem angezeigt werden?"),
              mtConfirmation, QMessageBox::Yes | QMessageBox::No) != mrYes)
        return;
    zeige(QStringLiteral("Rueckmeldung"));
}

void TDNotenReport::RueckmeldungBtnClick()
{
    // Closing first makes open() run the query again, so the test sees the present state of the
    // data. The result is read before the second close.
    m_beste->close();
    m_beste->open();
    const bool keine = m_beste->isEmpty();
    m_beste->close();
    if (keine && frage(QString::fromUtf8("Es wurden keine drei besten Schüler gefunden. Bitte gehen Sie sicher, dass "
                                         "alle Schüler zugelassen und überprüft worden sind.\r\nWollen Sie trotzdem "
                                         "fortfahren?"),
                       mtWarning, QMessageBox::Yes | QMessageBox::No) != mrYes)
        return;
    if (!AlleDatenEingegeben()) {
        frage(QString::fromUtf8("Die Rückmeldung kann nicht erzeugt werden, da noch nicht alle erforderlichen Daten "
                                "eingegeben wurden."),
              mtError, QMessageBox::Ok);
        return;
    }
    TFehlerBericht* f = FehlerBericht();
    // These entries inform the user but do not stop the export. Each text is split at its first ":
    // ", so "A: b: c" becomes "A" and "b: c".
    if (f && (!m_daten.Hinweise.isEmpty() || !m_daten.Sperren.isEmpty())) {
        f->NewBericht(QString::fromUtf8("Rückmeldedaten"), {QStringLiteral("Schüler"), QStringLiteral("Hinweis")});
        for (const QString& h : m_daten.Hinweise + m_daten.Sperren)
            f->AddFehler({h.section(QStringLiteral(": "), 0, 0), h.section(QStringLiteral(": "), 1)});
        f->AktiviereBeiFehler(true);
    }
    const QString datei = speicherDatei(QString::fromLatin1(RueckmeldungDateiName));
    if (datei.isEmpty())
        return;
    if (QFileInfo::exists(datei) &&
        frage(QString::fromUtf8("Die Datei \"%1\" existiert bereits.\r\nWenn Sie fortfahren, wird diese Datei "
                                "gelöscht werden.").arg(datei),
              mtConfirmation, QMessageBox::Ok | QMessageBox::Cancel) != mrOk)
        return;
    // The document is built only after all questions are answered, and an exception from Erzeuge
    // skips the saving.
    XmlDocument doc;
    TRueckmeldung::Erzeuge(doc, m_daten, *GruppenTbl, m_dm.connectionJahrgangDB(), m_schulnummer, m_schulart);
    TRueckmeldung::Speichere(doc, datei);
}

} // namespace orvik
