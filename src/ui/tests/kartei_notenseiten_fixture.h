#pragma once

// The grade and Abitur pages of the record card in a small host that plays
// the card: it supplies the kontext, shows the pages as tabs and calls
// their hooks as the card does.

#include "dm_fixture.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/karteiseite.h"
#include "ui/kartei/karteiseiten.h"
#include "ui/kartei/notenseiten.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvik::testing {

class TestKarte : public QWidget, public TKarteiNotenKontext {
public:
    explicit TestKarte(TDM& dm) : m_dm(dm)
    {
        resize(1100, 700);
        auto* l = new QVBoxLayout(this);
        Tabs = new QTabWidget(this);
        l->addWidget(Tabs);
        RegistriereNotenSeiten();
        for (const auto& [pos, fabrik] : TKarteiSeiten::alle()) {
            TKarteiSeite* s = fabrik(this);
            seiten << s;
            Tabs->addTab(s, s->Titel());
        }
    }

    TDM& dm() override { return m_dm; }
    ZeitPunkte AktZP() override { return zp; }
    AktSemester AktSem() override { return sem; }
    void EinSchuelerCheck(const QString& nr, bool valenz, int kurse) override
    {
        checks << QStringLiteral("%1:%2:%3").arg(nr, valenz ? QStringLiteral("true") : QStringLiteral("false")).arg(kurse);
    }
    int Schulart() override { return schulart; }
    QMessageBox::StandardButton Frage(QWidget*, const QString& text) override
    {
        fragen << text;
        return antwort;
    }
    std::optional<QString> ZeugnisBemerkungWaehlen(QWidget*) override { return bemerkung; }
    void Hilfe(const QString& datei, int thema) override { hilfe << datei + QLatin1Char(':') + QString::number(thema); }

    template <class T>
    T* seite() const
    {
        for (TKarteiSeite* s : seiten)
            if (auto* t = dynamic_cast<T*>(s))
                return t;
        return nullptr;
    }
    // The tab becomes the active one, as the card's tab change does.
    void zeige(TKarteiSeite* s)
    {
        Tabs->setCurrentWidget(s);
        s->SeiteAktiviert();
    }
    // A move of the pupil table: every page hears of the whole row.
    void gehe(const QString& schuelerNr)
    {
        m_dm.GotoSchueler(schuelerNr);
        for (TKarteiSeite* s : seiten)
            s->SchuelerGeaendert(nullptr);
    }
    void zeitpunkt(ZeitPunkte z, AktSemester s = as131)
    {
        zp = z;
        sem = s;
        for (TKarteiSeite* p : seiten)
            p->ZeitpunktGeaendert();
    }

    QTabWidget* Tabs = nullptr;
    QList<TKarteiSeite*> seiten;
    ZeitPunkte zp = zpSem3;
    AktSemester sem = as131;
    QStringList checks, fragen, hilfe;
    QMessageBox::StandardButton antwort = QMessageBox::No;
    std::optional<QString> bemerkung;
    int schulart = saGymnasium;

private:
    TDM& m_dm;
};

class NotenSeitenTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        if (HasFatalFailure())
            return;
        // the card's course-choice filter of these tabs
        dm->SLDTable()->setFilter(QStringLiteral("Elfer=false"));
        dm->SLDTable()->setFiltered(true);
        karte = new TestKarte(*dm);
        karte->show();
        karte->gehe(QStringLiteral("12001"));
    }
    void TearDown() override
    {
        delete karte.data();
        DMTest::TearDown();
    }
    void screenshot(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        EXPECT_TRUE(karte->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    // Row of the pupil's course choice (or exam subject) with the subject.
    static int zeileMit(Dataset* d, const QString& fach)
    {
        const int f = d->fieldByName(QStringLiteral("Fach")).index();
        for (int r = 0; r < d->recordCount(); ++r)
            if (d->valueAt(r, f).toString() == fach)
                return r;
        return -1;
    }
    // Puts the pupil row into editing with the field set (no post).
    void setzeSchueler(const QString& feld, const QVariant& wert)
    {
        Dataset* s = dm->SchuelerTable();
        if (!s->isEditing())
            s->edit();
        s->setValue(feld, wert);
    }
    // Sets the pupil's stored value and re-reads the tables.
    void schreibeSchueler(const QString& nr, const QString& feld, const QVariant& wert)
    {
        QSqlQuery q(ctx.db);
        q.prepare(QStringLiteral("UPDATE schueler SET `%1` = ? WHERE SchuelerNr = ?").arg(feld));
        q.addBindValue(wert);
        q.addBindValue(nr);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        dm->RefreshAllTables();
        karte->gehe(nr);
    }

    QPointer<TestKarte> karte;
};

} // namespace orvik::testing
