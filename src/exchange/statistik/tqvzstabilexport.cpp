#include "tqvzstabilexport.h"

#include "qvzzeilen.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "platform/crypto/ansicodepage.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/util/exception.h"
#include "platform/util/privatefile.h"

#include <QDir>
#include <QElapsedTimer>

namespace orvik {

TQVZStabilExport::TQVZStabilExport(TGlobalDM& dm)
    : m_dm(dm)
{
    schulart = [] { return InfoDM() ? InfoDM()->GetSchulart() : 0; };
    schulnummer = [] { return GetSevranoInfoData().GetSchulNummer(); };
    heute = [] { return QDate::currentDate(); };
}

QString TQVZStabilExport::StufenName(TJahrgangsstufe s)
{
    switch (s) {
    case jgsEPh: return QStringLiteral("die EPhase");
    case jgsQPh1: return QStringLiteral("die QPhase1");
    case jgsQPh2: return QStringLiteral("die QPhase2");
    default: return QStringLiteral("das Abitur");
    }
}

void TQVZStabilExport::Log(TExportLogType typ, const QString& text) const
{
    if (FRichEdit)
        FRichEdit(typ, text);
}

QString TQVZStabilExport::GetSchulnummer() const { return schulnummer ? schulnummer() : QString(); }

int TQVZStabilExport::schulnummerZahl() const
{
    bool ok = false;
    const int n = GetSchulnummer().trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(GetSchulnummer()));
    return n;
}

int TQVZStabilExport::GetSchulgliederung() const
{
    const int art = schulart ? schulart() : 0;
    switch (art) {
    case saGymnasium: return 23;
    case saIGS: return 24;
    case saKGS_SZ: return 28;
    case saKGS_JG: return 29;
    default: throw Exception(QStringLiteral("Unbekannte Schulart %1").arg(art));
    }
}

QString TQVZStabilExport::Sek2Header() const
{
    const QDate d = heute ? heute() : QDate::currentDate();
    return QStringLiteral("HDR.SEK2IMP.%1.%2.%3.%4")
        .arg(TQVZZeilen::Zahl(schulnummerZahl(), 5), TQVZZeilen::Zahl(GetSchulgliederung(), 2),
             TQVZZeilen::Zahl(FSchuljahr, 4), TQVZZeilen::Zahl(Halbjahr(d.month()), 1));
}

QString TQVZStabilExport::RelHeader() const
{
    return QStringLiteral("HDR.RELIMP.") + TQVZZeilen::Zahl(schulnummerZahl(), 5);
}

void TQVZStabilExport::wechsle(int jahrgang)
{
    QElapsedTimer t;
    t.start();
    m_dm.changeJahrgang(jahrgang);
    if (processEvents)
        processEvents();
    m_wechselNs += t.nsecsElapsed();
}

// Written under a temporary name and renamed at the end, so a failed write
// leaves no half file.
void TQVZStabilExport::schreibeDatei(const QString& name, const QString& kopf, const QStringList& zeilen)
{
    QString text = kopf + QStringLiteral("\r\n");
    for (const QString& z : zeilen)
        text += z + QStringLiteral("\r\n");
    const QByteArray bytes = ToAnsi(text);
    Log(eltInfo, QStringLiteral("Schreibe %1...").arg(name));
    PrivateFile::save(QDir(FFilePath).filePath(name), bytes);
    Log(eltInfo, QStringLiteral("...Fertig."));
}

void TQVZStabilExport::Execute()
{
    m_anweisungen = 0;
    m_wechselNs = 0;
    const bool warOffen = m_dm.isJahrgOffen();
    const int vorher = m_dm.AktJahrgang();
    {
        QElapsedTimer t;
        t.start();
        m_dm.SchliesseJahrgang(); // a refusal ends the export here
        m_wechselNs += t.nsecsElapsed();
    }
    const auto zurueck = [&] {
        if (warOffen)
            wechsle(vorher);
    };
    try {
        TJGDataList liste;
        QStringList fehlend;
        for (int s = jgsEPh; s <= jgsAbi; ++s) {
            const TJahrgangsstufe stufe = TJahrgangsstufe(s);
            const int jahrgang = StufenJahrgang(FSchuljahr, stufe);
            if (!m_dm.existJahrgang(jahrgang)) {
                Log(eltWarn, QStringLiteral("Es sind keine Daten für %1 (Jahrgang %2) vorhanden.")
                                 .arg(StufenName(stufe))
                                 .arg(jahrgang));
                continue;
            }
            auto jg = std::make_unique<TJGData>();
            jg->Schuljahr = jahrgang;
            jg->Stufe = stufe;
            try {
                wechsle(jahrgang);
                Log(eltInfo, QStringLiteral("Erzeuge Daten für %1 (Jahrgang %2).").arg(StufenName(stufe)).arg(jahrgang));
                const int art = schulart ? schulart() : 0;
                TQVZLeser leser(m_dm.connectionJahrgangDB(), art, FRichEdit, einzeln);
                leser.processEvents = processEvents;
                try {
                    leser.Generate(*jg);
                } catch (...) {
                    m_anweisungen += leser.Anweisungen();
                    throw;
                }
                m_anweisungen += leser.Anweisungen();
                liste.push_back(std::move(jg));
                Log(eltInfo, QStringLiteral("Daten für %1 (Jahrgang %2) erzeugt.").arg(StufenName(stufe)).arg(jahrgang));
            } catch (const Exception& e) {
                Log(eltError, QStringLiteral("Der Jahrgang %1 konnte nicht geöffnet werden. Fehler %2.")
                                  .arg(jahrgang)
                                  .arg(e.message()));
                fehlend << StufenName(stufe);
            }
        }
        if (FResultTree)
            TQVZVorschau::Schreibe(liste, *FResultTree);
        if (!liste.empty()) {
            const TQVZZeilen zeilen(frage, FRichEdit);
            // both files complete in memory before the first is written
            const QString sek2Kopf = Sek2Header();
            const QStringList sek2 = zeilen.Sek2(liste);
            const QString relKopf = RelHeader();
            const QStringList rel = zeilen.Rel(liste, GetSchulgliederung());
            schreibeDatei(QStringLiteral("SEK2IMP.TXT"), sek2Kopf, sek2);
            schreibeDatei(QStringLiteral("RELIMP.TXT"), relKopf, rel);
            if (!fehlend.isEmpty())
                Log(eltError, QStringLiteral("Den Dateien fehlen die Daten für %1.").arg(fehlend.join(QStringLiteral(", "))));
        }
        if (processEvents)
            processEvents();
    } catch (...) {
        try {
            zurueck();
        } catch (...) {
            // the first failure is what the caller sees
        }
        throw;
    }
    zurueck();
}

} // namespace orvik
