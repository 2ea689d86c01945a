#pragma once

// A KolViS database on the test server with three pupils (one with
// everything, one minimal, one with the odd cases), the mapper's windows
// recorded instead of shown, and helpers to export.

#include "kolvisfixture.h"

#include "exchange/kolvisexport/exportoberflaeche.h"
#include "exchange/kolvisexport/kolvisxmlmapper.h"

#include <QStringList>
#include <QTemporaryDir>

namespace orvik::testing {

// What the mapper asked of the windows, in order.
class TAufzeichnendeOberflaeche : public IExportOberflaeche {
public:
    struct Fenster : IExportFortschritt {
        explicit Fenster(TAufzeichnendeOberflaeche& o) : o(o) {}
        ~Fenster() override { o.log << QStringLiteral("frei"); }
        void SetImportExportArt(TImportExportArt art) override { o.log << QStringLiteral("art %1").arg(int(art)); }
        void SetMax(int v) override { o.log << QStringLiteral("max %1").arg(v); }
        void Progress(int v, const QString& m) override { o.log << QStringLiteral("progress %1 %2").arg(v).arg(m); }
        void Progress2(int v, const QString& m, const QString& m2) override
        {
            o.log << QStringLiteral("progress2 %1 %2|%3").arg(v).arg(m, m2);
            if (o.beimSchritt)
                o.beimSchritt(v);
        }
        void Zeigen() override { o.log << QStringLiteral("zeigen"); }
        TAufzeichnendeOberflaeche& o;
    };
    std::unique_ptr<IExportFortschritt> ErzeugeFortschritt(bool istExport) override
    {
        log << QStringLiteral("fenster %1").arg(istExport);
        return std::make_unique<Fenster>(*this);
    }
    void FensterSperren(bool g) override { log << (g ? QStringLiteral("sperren") : QStringLiteral("entsperren")); }
    void MauszeigerVerbergen(bool v) override { log << (v ? QStringLiteral("zeiger aus") : QStringLiteral("zeiger an")); }
    void StandardMauszeiger() override { ++standardzeiger; }
    void Fehlermeldung(const QString& text) override { fehler << text; }

    QStringList log;
    QStringList fehler;
    int standardzeiger = 0;
    std::function<void(int)> beimSchritt;
};

class KolvisExportTest : public test::KolvisFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void seedDreiSchueler();
    // Write into the temporary folder; the file's text ("" when none).
    QByteArray schreibe(const QList<TtiOID>& ids, bool pruefen = true,
                        TImportExportArt art = ieaImportProgress, QString* meldung = nullptr);
    QString datei() const { return dir.filePath(QStringLiteral("export.xml")); }

    QTemporaryDir dir;
    TAufzeichnendeOberflaeche oberflaeche;
    IExportOberflaeche* vorher = nullptr;
};

// Schemas as kolvis.xsd, but requiring "berufswunsch" of every pupil, or
// allowing one pupil per file only.
QString strengeresSchema(const QString& ordner);
QString einSchuelerSchema(const QString& ordner);

} // namespace orvik::testing
