/*
 * Builds a card widget that serves both as the tab container and as the context the pages ask for
 * data module, point in time, school kind and settings. Pages come from the global registry: the
 * constructor empties it, runs the caller's registration and turns the registered factories into
 * tabs. Tests change the card's public fields or call its methods, which first change the state
 * and then notify the pages. The test base creates the card on the data module of its own base
 * class and deletes it before that module goes.
 */
#pragma once

// The record card's tabs of the introductory phase, languages, choices and
// timetable in a small host that plays the card, on the example year group.

#include "dm_fixture.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/karteiseite.h"
#include "ui/kartei/karteiseiten.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace orvik::testing {

class EPhaseKarte : public QWidget, public TKarteiNotenKontext {
public:
    EPhaseKarte(TDM& dm, const std::function<void()>& registrieren) : m_dm(dm)
    {
        resize(1100, 720);
        auto* l = new QVBoxLayout(this);
        Tabs = new QTabWidget(this);
        l->addWidget(Tabs);
        menue = new QAction(QStringLiteral("Klassen-Lehrkraft festlegen"), this);
        connect(menue, &QAction::triggered, this, [this] { ++menueGeklickt; });
        // Entries left by an earlier card would otherwise become extra tabs here.
        for (auto& [pos, f] : TKarteiSeiten::alle())
            TKarteiSeiten::entferne(pos);
        registrieren();
        for (const auto& [pos, fabrik] : TKarteiSeiten::alle()) {
            TKarteiSeite* s = fabrik(this);
            seiten << s;
            Tabs->addTab(s, s->Titel());
        }
    }
    // Empties the registry again so that later users don't inherit these factories; the pages
    // themselves are children of the card and go with the widget.
    ~EPhaseKarte() override
    {
        for (auto& [pos, f] : TKarteiSeiten::alle())
            TKarteiSeiten::entferne(pos);
    }

    TDM& dm() override { return m_dm; }
    ZeitPunkte AktZP() override { return zp; }
    AktSemester AktSem() override { return sem; }
    int Schulart() override { return schulart; }
    bool PlanungFuerVS() override { return planungVS; }
    int AllgInfoInteger(const QString& key, int def) override { return allg.value(key, def); }
    void SetAllgInfoInteger(const QString& key, int value) override { allg.insert(key, value); }
    bool JahrgInfoBoolean(const QString& key, bool def) override { return jahrg.value(key, def); }
    // Knows a single entry name; for other names the pages get nullptr.
    QAction* Menuepunkt(const QString& name) override { return name == QLatin1String("KlassenLehrerItem") ? menue : nullptr; }
    void Leistg11MusterZeigen(QWidget*) override { muster << QStringLiteral("Leistg11"); }
    void SLDMusterZeigen(QWidget*) override { muster << QStringLiteral("SLD"); }
    QDate Heute() override { return heute; }

    // Returns the first page of the wanted type in registry order, or nullptr if the callback did
    // not register one.
    template <class T>
    T* seite() const
    {
        for (TKarteiSeite* s : seiten)
            if (auto* t = dynamic_cast<T*>(s))
                return t;
        return nullptr;
    }
    // SeiteAktiviert is called even if the tab is already current, so showing a page again lets it
    // refresh its state.
    void zeige(TKarteiSeite* s)
    {
        Tabs->setCurrentWidget(s);
        s->SeiteAktiviert();
    }
    // The data module moves first, since the pages read the new pupil from it; nullptr stands for
    // a change not tied to one field.
    void gehe(const QString& schuelerNr)
    {
        m_dm.GotoSchueler(schuelerNr);
        for (TKarteiSeite* s : seiten)
            s->SchuelerGeaendert(nullptr);
    }
    // ZeitpunktGeaendert carries no arguments, so both values must be in place before the first
    // page is told.
    void zeitpunkt(ZeitPunkte z, AktSemester s)
    {
        zp = z;
        sem = s;
        for (TKarteiSeite* p : seiten)
            p->ZeitpunktGeaendert();
    }

    QTabWidget* Tabs = nullptr;
    QList<TKarteiSeite*> seiten;
    ZeitPunkte zp = zpSem1;
    AktSemester sem = as121;
    int schulart = saGymnasium;
    bool planungVS = false;
    QHash<QString, int> allg;
    QHash<QString, bool> jahrg;
    QAction* menue = nullptr;
    int menueGeklickt = 0;
    QStringList muster;
    // A fixed day keeps results independent of the date of the run.
    QDate heute{2025, 9, 1};

private:
    // Held by reference, so the module must outlive the card.
    TDM& m_dm;
};

class EPhaseSeitenTest : public DMTest {
protected:
    void TearDown() override
    {
        delete karte.data();
        DMTest::TearDown();
    }
    // The category lookup is prepared before the card exists, and the pupil is chosen last, when
    // all pages can be notified.
    void oeffnen(const std::function<void()>& registrieren, const QString& nr = QStringLiteral("12001"))
    {
        mitFachKategorien();
        karte = new EPhaseKarte(*dm, registrieren);
        karte->show();
        karte->gehe(nr);
    }
    void screenshot(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        // Lets pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(karte->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    // Gives a zero-based row or -1; setRecNo counts from one, so callers add 1.
    static int zeileMit(Dataset* d, const QString& fach)
    {
        const int f = d->fieldByName(QStringLiteral("Fach")).index();
        for (int r = 0; r < d->recordCount(); ++r)
            if (d->valueAt(r, f).toString() == fach)
                return r;
        return -1;
    }
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(ctx.db);
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        // A failed assertion leaves this helper but not the calling test, which runs on with the
        // failure recorded.
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    QPointer<EPhaseKarte> karte;
};

} // namespace orvik::testing
