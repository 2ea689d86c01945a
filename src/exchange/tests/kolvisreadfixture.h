/*
 * Lets tests run the import without dialogs: a scripted interface answers its questions and
 * records what was asked and shown. The fixture installs that script and a fixed date around each
 * test and logs in a user first. Tests either write a file, alter it with ersetze() and read it,
 * or build elements with neuesElement() and import them through einlesen(); lies() then fetches
 * the stored pupil for checking.
 */
#pragma once

// Reading exchange files in tests: the questions answered from scripts, a
// KolViS database of three pupils with a model user that may write.

#include "kolvisexportfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/schueler.h"
#include "exchange/kolvisxml.h"
#include "exchange/kolvisread/leseoberflaeche.h"

#include <QFile>
#include <QRegularExpression>

#include <deque>

namespace orvik::testing {

// Answers from scripts; records the questions and boxes.
class TSkriptOberflaeche : public ILeseOberflaeche {
public:
    TVorhandenBehandlung SchuelerVorhanden(const TSchueler& s, const TXMLSchueler&) override
    {
        gefragt << s.IdentNummer();
        // front() on an empty deque is undefined, so an exhausted script answers with an abort,
        // which shows up in the closing box.
        if (schueler.empty())
            return vbAbort;
        const TVorhandenBehandlung a = schueler.front();
        schueler.pop_front();
        return a;
    }
    TJahrgangsdatenBehandlung JahrgangsdatenVorhanden(const TJahrgangsdaten&) override
    {
        ++jgdFragen;
        // The hook runs in the middle of the import, before the answer is read, so it may still
        // change jahrgangsdaten.
        if (beiJgdFrage)
            beiJgdFrage();
        return jahrgangsdaten;
    }
    TBestaetigung Frage(const QString& text, bool) override
    {
        fragen << text;
        return antwort;
    }
    void Information(const QString& text) override { boxen << QStringLiteral("I:") + text; }
    void Warnung(const QString& text) override { boxen << QStringLiteral("W:") + text; }
    void Fehler(const QString& text) override { boxen << QStringLiteral("F:") + text; }

    std::deque<TVorhandenBehandlung> schueler;
    TJahrgangsdatenBehandlung jahrgangsdaten = jdZusaetzlich;
    TBestaetigung antwort = TBestaetigung::Nein;
    QStringList gefragt, fragen, boxen;
    int jgdFragen = 0;
    std::function<void()> beiJgdFrage;
};

class KolvisReadTest : public KolvisExportTest {
protected:
    void SetUp() override
    {
        KolvisExportTest::SetUp();
        options->SetSchulnummer(QStringLiteral("123"));
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        vorherLesen = SetLeseOberflaeche(&fragen);
        // A fixed day keeps results that depend on the date the same whenever the tests run.
        SetLeseUhr([] { return QDate(2025, 3, 14); });
    }
    void TearDown() override
    {
        SetLeseUhr({});
        // The script is a member of this fixture, so the former interface has to be back before
        // the fixture is destroyed.
        SetLeseOberflaeche(vorherLesen);
        KolvisExportTest::TearDown();
    }
    int anzahl(const QString& sql) { return scalar(sql).toInt(); }
    // the newest pupil's id
    TtiOID neuester() { return TtiOID(scalar(QStringLiteral("SELECT MAX(Id) FROM schueler")).toLongLong()); }
    std::unique_ptr<TSchueler> lies(const TtiOID& id)
    {
        auto s = std::make_unique<TSchueler>();
        s->OID() = id;
        s->Read();
        return s;
    }
    // alt is a regular expression and all its matches are replaced. A failed ASSERT leaves this
    // helper, not the calling test.
    void ersetze(const QByteArray& alt, const QByteArray& neu)
    {
        QFile f(datei());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        const QRegularExpression muster(QString::fromUtf8(alt));
        ASSERT_TRUE(QString::fromUtf8(text).contains(muster)) << alt.toStdString();
        text = QString::fromUtf8(text).replace(muster, QString::fromUtf8(neu)).toUtf8();
        // Truncates because the new text may be shorter than the old one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // A pupil element of a document built in memory.
    TXMLSchueler neuesElement(const QString& nachname)
    {
        if (root.isNull())
            root = Newkolvis(dok);
        const TXMLSchueler x = root.Add();
        x.Person().SetNachname(nachname);
        x.Person().SetRufname(QStringLiteral("Kim"));
        x.Person().SetGeschlecht(gWeiblich);
        return x;
    }
    // Imports the built document as it stands.
    void einlesen()
    {
        dok.setCreateNodesOnAccess(false);
        TKolViSXMLMapper::XMLToObj(nullptr, root);
    }
    std::unique_ptr<TSchueler> neuNamens(const QString& nachname)
    {
        // The person's Id serves as the pupil's; with several of one surname the newest is taken.
        return lies(TtiOID(scalar(QStringLiteral("SELECT MAX(Id) FROM person WHERE Nachname = ?"), {nachname}).toLongLong()));
    }

    TSkriptOberflaeche fragen;
    ILeseOberflaeche* vorherLesen = nullptr;
    XmlDocument dok;
    TXMLKolViS root;
};

} // namespace orvik::testing
