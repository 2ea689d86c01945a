/*
 * Prints the provisional certificate from two row sources: a certificate table built anew for each
 * run and a master-data query that lives as long as the report object. While the report walks the
 * certificate rows, a row callback moves the master data to the same pupil. For the run, the
 * certificate module is also published through SetZeugnDM. Two scope guards take all of this down
 * again, on an exception as well.
 */
#include "reports/zeugnentwurfreport.h"

#include "platform/dataset/sqldataset.h"
#include "platform/reports/reportdatasource.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/frxdbdataset.h"
#include "reports/zeugndm.h"

#include <stdexcept>

namespace orvik {

TZeugnEntwurfReport::TZeugnEntwurfReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                                         QObject* parent)
    : QObject(parent), m_db(db), m_inFilter(std::move(inFilter))
{
    // Selects every pupil, whatever the filter; the pupil to print is found by locate, not by the
    // query.
    m_schueler = new SqlDataset(
        m_db,
        QStringLiteral("SELECT SchuelerNr, Geburtsdatum, Geburtsort, Block1, Block2, PLZ, Strasse, Wohnort, Geschlecht, "
                       "ZeugnisVorname, Nachname, VOGO, DauerBildungsgang, FacharbeitSem, FArbeitLeistung, FArbeitThema, "
                       "kurse_eingebracht FROM schueler ORDER BY Nachname"),
        this);
    m_schueler->setObjectName(QStringLiteral("SchuelerTable"));
    new TfrxDBDataset(this, m_schueler, QStringLiteral("SchuelerTable"));
    m_front = new TAbiFrxHelper(this);
    m_front->SetReportID(QStringLiteral("ZeugnEntwurfReport2016"));
    auto* titel = new TAbiFRReport(this);
    titel->setObjectName(QStringLiteral("Report"));
    titel->Title = QStringLiteral("Meldung zum Abitur / Zeugnisvorentwurf");
}

// Withdraws the global pointer only if it is this object's own module, so a module set elsewhere
// stays registered.
TZeugnEntwurfReport::~TZeugnEntwurfReport()
{
    if (ZeugnDM() == m_zeugnDM.get())
        SetZeugnDM(nullptr);
}

void TZeugnEntwurfReport::DSDataChange(const QString& schuelerNr)
{
    if (m_schueler->isActive())
        m_schueler->locate(QStringLiteral("SchuelerNr"), QVariantList{schuelerNr});
}

void TZeugnEntwurfReport::DruckeReport(const QString& filter, TFehlerSammler& fehler)
{
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    if (!dm)
        throw std::logic_error("report data module not created");
    TAbiFRReport& report = *dm->Report;
    // Declared before the table is built, so a BuildTable that throws still clears the callback
    // and the global pointer. The pointer goes before the module is destroyed and therefore never
    // dangles.
    struct CleanUp {
        TZeugnEntwurfReport& r;
        TAbiFRReport& report;
        ~CleanUp()
        {
            r.m_schueler->close();
            report.onRowChanged = nullptr;
            SetZeugnDM(nullptr);
            r.m_zeugnDM.reset();
        }
    } cleanUp{*this, report};

    m_zeugnDM = std::make_unique<TZeugnDM>(m_db, m_inFilter);
    SetZeugnDM(m_zeugnDM.get());
    m_zeugnDM->BuildTable(filter, false, nullptr, fehler);
    m_schueler->open();
    auto* tb = new TfrxDBDataset(this, &m_zeugnDM->TB(), QStringLiteral("ZeugnDM.TB"));
    // Locals are destroyed in reverse order: this dataset goes first, then cleanUp frees the
    // module that owns the table it refers to.
    struct Weg {
        QObject* o;
        ~Weg() { delete o; }
    } weg{tb};
    // The callback captures this but hangs on the report of the shared data module, which is why
    // cleanUp has to reset it. Rows of other sources are ignored; otherwise they could move the
    // master data off the certificate's pupil.
    report.onRowChanged = [this](ReportDataSource& src) {
        if (src.userName().compare(QStringLiteral("ZeugnDM.TB"), Qt::CaseInsensitive) != 0)
            return;
        QVariant nr;
        QMetaType::Type t;
        if (src.value(QStringLiteral("SchuelerNr"), nr, t))
            DSDataChange(nr.toString());
    };
    report.SetUseOnlyPages({});
    m_front->ShowReport(false);
}

} // namespace orvik
