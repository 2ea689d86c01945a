/*
 * Computes derived columns for rows of the year-group datasets: display names, exam and
 * course-choice texts, teachers and admissible levels. createCalcFields() adds columns where
 * needed and installs one onCalcFields handler per dataset; a handler later receives a row, reads
 * its stored fields and writes the results back into that row. The handlers for marks and
 * preparatory courses also depend on the current row of the pupil table and on a teacher table.
 * DatasetRow lets domain functions read a dataset's current row, both for the pupil's stage and
 * for schuelerVOGO().
 */
#include "data/dm.h"
#include "data/dmtext.h"

#include "domain/abitypes.h"
#include "domain/fieldsource.h"
#include "platform/dataset/scopedrestore.h"
#include "platform/dataset/sqldataset.h"

namespace orvik {

namespace {

using dmtext::S;

// The current row of a dataset as a field source of the domain functions.
class DatasetRow : public TFieldSource {
public:
    // Keeps only a reference, so the dataset must outlive this object; the uses here are
    // temporaries within one call.
    explicit DatasetRow(const Dataset& d) : m_d(d) {}
    bool isOpen() const override { return m_d.isActive(); }
    QVariant value(const QString& field) const override
    {
        // A field the dataset lacks reads as an invalid QVariant, the same as having no value.
        const Field* f = m_d.findField(field);
        return f ? f->value() : QVariant();
    }

private:
    const Dataset& m_d;
};

// display names of a teacher
void lehrerFelder(Dataset& lehrer)
{
    // Adds no columns, unlike the other helpers. The separators are joined in unconditionally, so
    // an empty Vorname gives "Nachname, ".
    lehrer.onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("Darstellname"), d.value(QStringLiteral("Nachname")).toString() + QStringLiteral(", ")
                                                       + d.value(QStringLiteral("Vorname")).toString());
        d.setValue(QStringLiteral("AnredeNachname"), d.value(QStringLiteral("Anrede")).toString() + QStringLiteral(" ")
                                                         + d.value(QStringLiteral("Nachname")).toString());
    };
}

// names, introductory-phase stage and Fachhochschulreife status of a pupil
void schuelerFelder(Dataset& s)
{
    for (const char* f : {"Name", "NachnameVorname", "FHRStatusText"})
        s.addCalcField(S(f));
    s.addCalcField(QStringLiteral("EPhJGStufe"), QMetaType::Int);
    s.onCalcFields = [](Dataset& d) {
        const QString vor = d.value(QStringLiteral("Vorname")).toString();
        const QString nach = d.value(QStringLiteral("Nachname")).toString();
        d.setValue(QStringLiteral("Name"), vor + QStringLiteral(" ") + nach);
        d.setValue(QStringLiteral("NachnameVorname"), nach + QStringLiteral(", ") + vor);
        // Stays invalid if EPhJahrgangsstufe throws. The column is written either way, so no
        // earlier result can remain in it.
        QVariant stufe;
        try {
            stufe = EPhJahrgangsstufe(DatasetRow(d));
        } catch (const std::exception&) {
            // a row whose stage cannot be determined shows none
        }
        d.setValue(QStringLiteral("EPhJGStufe"), stufe);
        const QVariant st = d.value(QStringLiteral("FHRStatus"));
        // toInt() turns null into 0, which is a valid index, hence the separate isNull() test
        // before the text array is read.
        const int i = st.toInt();
        d.setValue(QStringLiteral("FHRStatusText"),
                   !st.isNull() && i >= 0 && i < TFHRStatusCount ? S(TFHRStatusText[size_t(i)]) : QString());
    };
}

// texts of an exam code and the exam's slot
void pruefungsFelder(Dataset& pk)
{
    for (const char* f : {"KennungText", "KennungKurzText", "PrZeitpunkt"})
        pk.addCalcField(S(f));
    pk.onCalcFields = [](Dataset& d) {
        const QVariant k = d.value(QStringLiteral("Kennung"));
        const int i = k.toInt();
        // Guards both text arrays: a null, negative or too large Kennung gives two empty texts
        // instead of an index out of range.
        const bool ok = !k.isNull() && i >= 0 && i < PKennungenCount;
        d.setValue(QStringLiteral("KennungText"), ok ? S(PKennungenText[size_t(i)]) : QString());
        d.setValue(QStringLiteral("KennungKurzText"), ok ? S(PKennungenKurzText[size_t(i)]) : QString());
        QString zp;
        // Only Tag is probed; where it exists, Zeit and Raum are expected to exist too. Without a
        // TagZeitRaum the slot text stays empty.
        if (!d.value(QStringLiteral("TagZeitRaum")).isNull() && d.findField(QStringLiteral("Tag")))
            zp = d.fieldByName(QStringLiteral("Tag")).displayText() + QStringLiteral(", ")
                 + d.fieldByName(QStringLiteral("Zeit")).displayText() + QStringLiteral(", ")
                 + d.fieldByName(QStringLiteral("Raum")).displayText();
        d.setValue(QStringLiteral("PrZeitpunkt"), zp);
    };
}

// course info, attributes and preparatory subjects of a course choice
void belegungsFelder(Dataset& sld)
{
    for (const char* f : {"KursInfo", "KursAttr", "PVFachInfo"})
        sld.addCalcField(S(f));
    sld.onCalcFields = [](Dataset& d) {
        const QString kurs = d.value(QStringLiteral("Kurs")).toString();
        // Without a course the subject stands in brackets: Fach "M" gives "(M)", and with Elfer
        // set "EPh:(M)".
        QString info = kurs.isEmpty() ? QStringLiteral("(") + d.value(QStringLiteral("Fach")).toString() + QStringLiteral(")") : kurs;
        if (d.value(QStringLiteral("Elfer")).toBool())
            info = QStringLiteral("EPh:") + info;
        d.setValue(QStringLiteral("KursInfo"), info);
        QString attr;
        const int art = d.value(QStringLiteral("Art")).toInt();
        if (art > kaNormal && art < KursArtenCount)
            attr = S(KursArtenText[size_t(art)]);
        const QVariant fv = d.value(QStringLiteral("Funktion"));
        const int fkt = fv.toInt();
        // Normal and Wahlpflichtfach functions add no text. The slash appears only when a
        // course-type text already precedes the function text.
        if (!fv.isNull() && fkt != wfNormal && fkt != wfWahlpflichtfach && fkt >= 0 && fkt < WahlFunktionenCount) {
            if (!attr.isEmpty())
                attr += QLatin1Char('/');
            attr += S(WahlFunktionenText[size_t(fkt)]);
        }
        d.setValue(QStringLiteral("KursAttr"), attr);
        QStringList pv;
        // Empty subjects are kept as empty strings, so PVFach1 to PVFach4 always sit at list
        // positions 0 to 3.
        for (int n = 1; n <= 4; ++n)
            pv << d.value(QStringLiteral("PVFach%1").arg(n)).toString();
        const int von = d.value(QStringLiteral("Von")).toInt();
        const int bis = d.value(QStringLiteral("Bis")).toInt();
        // Von and Bis are 1-based and must form a range within 1 to 4. Von 2 and Bis 3 build the
        // list; a null Von reads as 0 and leaves the text empty.
        d.setValue(QStringLiteral("PVFachInfo"),
                   von >= 1 && bis <= 4 && von <= bis ? ListeMitKomma(von, bis, d.value(QStringLiteral("Fach")).toString(), pv)
                                                      : QString());
    };
}

} // namespace

// The datasets must exist before this runs, because the results of the accessors are dereferenced
// unchecked.
void TDM::createCalcFields()
{
    lehrerFelder(*dataset(QStringLiteral("LehrerTable")));
    schuelerFelder(*SchuelerTable());
    pruefungsFelder(*PKurseTable());
    belegungsFelder(*SLDTable());

    // Teachers of the E-phase marks and of the preparatory courses: from
    // the teachers per class and subject of the pupil's class.
    auto lehrerVon = [this](const char* ds, const char* lehrerTable, const char* klasseFeld) {
        Dataset* d = dataset(S(ds));
        d->addCalcField(QStringLiteral("Lehrer1"));
        d->addCalcField(QStringLiteral("Lehrer2"));
        Dataset* lt = dataset(S(lehrerTable));
        const QString klasse = S(klasseFeld);
        // The handler runs long after this function returns, so it captures the teacher table
        // pointer and a copy of the class field name; the module and that table must still exist
        // then.
        d->onCalcFields = [this, lt, klasse](Dataset& row) {
            // The class comes from the pupil table's current row, not from the row being
            // calculated, so the result is right only while both belong to the same pupil.
            const QVariant k = SchuelerTable()->isActive() && !SchuelerTable()->isEmpty()
                                   ? SchuelerTable()->value(klasse) : QVariant();
            // lookup() reads without moving the teacher table.
            const QVariant v = lt->isActive()
                                   ? lt->lookup(QStringLiteral("Klasse;Fach"), {k, row.value(QStringLiteral("Fach"))},
                                                QStringLiteral("Lehrer1;Lehrer2"))
                                   : QVariant();
            // An invalid result converts to an empty list, and value(0) and value(1) then yield
            // empty texts rather than failing.
            const QVariantList l = v.toList();
            row.setValue(QStringLiteral("Lehrer1"), l.value(0).toString());
            row.setValue(QStringLiteral("Lehrer2"), l.value(1).toString());
        };
    };
    lehrerVon("Leistg11Table", "Leistg11LehrerTable", "Klasse11");
    lehrerVon("LeistVorkurseTable", "LeistVorkurseLehrerTable", "KlasseVorkurs");

    // Admissible levels per regulation.
    Dataset* f = FaecherTable();
    // Static, so the handler can use the table after this function has ended. Each entry drives
    // both the column names, such as GNiv2005, and their calculation.
    static const std::pair<const char*, GeltendeVOGO> versions[] = {
        {"2002", VOGO2002}, {"2005", VOGO2005}, {"2007", VOGO2007}, {"2008", VOGO2008}, {"2012", VOGO2012}, {"2016", VOGO2016}};
    for (const auto& v : versions) {
        f->addCalcField(QStringLiteral("GNiv") + S(v.first), QMetaType::Bool);
        f->addCalcField(QStringLiteral("ENiv") + S(v.first), QMetaType::Bool);
    }
    f->onCalcFields = [this](Dataset& d) {
        // Read at each calculation rather than captured once, so a changed school type takes
        // effect the next time a row is calculated.
        const auto schulart = SchulArten(FContext.GetSchulart());
        const QVariant kv = d.value(QStringLiteral("Kategorie"));
        const int kat = kv.toInt();
        const bool inSets = !kv.isNull() && kat >= 0 && kat < FachKategorienCount;
        for (const auto& v : versions) {
            // Both flags restart from the subject's own fields for each regulation, so an override
            // for one does not carry into the next.
            bool g = d.value(QStringLiteral("Pruefungsfach")).toBool();
            bool e = d.value(QStringLiteral("Leistungsfach")).toBool();
            if (inSets) {
                const auto k = FachKategorien(kat);
                // The permitted set is tested first and wins over the excluded one; a category in
                // neither keeps the subject's flag. With Pruefungsfach false and the category
                // permitted under VOGO2005, GNiv2005 becomes true.
                if (KatGNivErlaubt(v.second, schulart).contains(k))
                    g = true;
                else if (KatGNivNie(v.second, schulart).contains(k))
                    g = false;
                if (KatENivErlaubt(v.second, schulart).contains(k))
                    e = true;
                else if (KatENivNie(v.second, schulart).contains(k))
                    e = false;
            }
            d.setValue(QStringLiteral("GNiv") + S(v.first), g);
            d.setValue(QStringLiteral("ENiv") + S(v.first), e);
        }
    };
}

// Works on the pupil table's current row. Unlike the stage calculation it catches nothing, so an
// exception from the domain function reaches the caller.
int TDM::schuelerVOGO()
{
    return GeltendeVOGOVonSchueler(DatasetRow(*SchuelerTable()));
}

} // namespace orvik
