#pragma once

// The class-conference windows on a scratch copy of the example year group:
// the windows made as the menu makes them, the boxes they show recorded,
// helpers to pick a class, start the conference and read the grids.

#include "ephase_fixture.h"
#include "data/abiquery.h"
#include "domain/rulesettings.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/errorbox.h"
#include "ui/konferenz/klassenkonfdlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace orvik::testing {

class KonferenzTest : public EPhaseTest {
protected:
    void SetUp() override
    {
        EPhaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ctx.zeitpunkt = 4;
        ctx.filterGesetzt = true;
        vorher = SetErrorBoxPresenter([this](QWidget*, const QString& t) { fehler << t; });
        meldungVorher = TKlassenKonfDlg::Meldung();
        TKlassenKonfDlg::Meldung() = [this](QWidget*, const QString& t) { meldungen << t; };
    }
    void TearDown() override
    {
        delete fenster.data();
        if (tools && tools->server.isConfigured()) {
            SetErrorBoxPresenter(vorher);
            TKlassenKonfDlg::Meldung() = meldungVorher;
        }
        setRuleSettings(nullptr);
        EPhaseTest::TearDown();
    }

    template <class T>
    T* oeffnen(const TKlassenKonfEinstellungen& e = {})
    {
        T* w = TFormBase::Create<T>(*dm, e);
        fenster = w;
        w->resize(1200, 760);
        w->show();
        return w;
    }
    // A year group of the new counting for the rule engine as well.
    void neueZaehlung(TKlassenKonfEinstellungen& e)
    {
        e.jahrgang2019Ab2018 = true;
        regeln.Jahrgang = 1619;
        setRuleSettings(&regeln);
    }
    void klasseWaehlen(const QString& klasse)
    {
        ASSERT_TRUE(fenster->KlassenAbfrage->locate(QStringLiteral("Klasse11"), klasse));
        fenster->MitwirkFestlegen->click();
    }
    // Picks the class, defers the given rows and starts the conference.
    void beginnen(const QString& klasse, const QList<int>& zurueck = {})
    {
        klasseWaehlen(klasse);
        for (int r : zurueck)
            fenster->MitwirkGridDblClick(r);
        fenster->KonfBeginnen->click();
    }
    // Only these pupils are in the active filter.
    void nurImFilter(const QStringList& nr) { ctx.filter = nr; }
    QString aktuell() const { return dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(); }

    static QStringList zeilen(const QTableWidget* g, int spalten = -1)
    {
        QStringList out;
        const int n = spalten < 0 ? g->columnCount() : spalten;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < n; ++c)
                z << (g->item(r, c) ? g->item(r, c)->text() : QString());
            out << z.join(u';');
        }
        return out;
    }
    static int zeileMit(const QTableWidget* g, const QString& text)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0) && g->item(r, 0)->text() == text)
                return r;
        return -1;
    }
    // Changes made behind the module's back: read again.
    void neuLesen()
    {
        for (const QString& n : dm->datasetNames())
            if (Dataset* d = dm->dataset(n); d && d->isActive())
                d->refresh();
    }
    void screenshot(const QString& name)
    {
        QCoreApplication::processEvents();
        EPhaseTest::screenshot(*fenster, name);
    }

    QPointer<TKlassenKonfDlg> fenster;
    QStringList fehler, meldungen;
    ErrorBoxPresenter vorher;
    std::function<void(QWidget*, const QString&)> meldungVorher;
    TFixedRuleSettings regeln;
};

} // namespace orvik::testing
