/*
 * Gives the export access to its windows through one registered interface, with a fallback that
 * logs errors and shows nothing. Scope objects hold the window lock, the current progress window
 * and the hidden pointer. Their destructors look the interface up again, so the registration must
 * stay the same while one lives.
 */
#include "exchange/kolvisexport/exportoberflaeche.h"

#include "platform/log/logger.h"

namespace orvik {

namespace {

class TOhneFenster : public IExportOberflaeche {
public:
    std::unique_ptr<IExportFortschritt> ErzeugeFortschritt(bool) override { return nullptr; }
    void FensterSperren(bool) override {}
    void MauszeigerVerbergen(bool) override {}
    void StandardMauszeiger() override {}
    void Fehlermeldung(const QString& text) override { TLogger(QStringLiteral("Export")).error(text); }
};

IExportOberflaeche* g_oberflaeche = nullptr;
IExportFortschritt* g_aktuell = nullptr;

} // namespace

IExportOberflaeche& ExportOberflaeche()
{
    static TOhneFenster ohne;
    return g_oberflaeche ? *g_oberflaeche : ohne;
}

IExportOberflaeche* SetExportOberflaeche(IExportOberflaeche* oberflaeche)
{
    IExportOberflaeche* vorher = g_oberflaeche;
    // Stored without ownership, so the caller must keep the object alive while it is registered.
    g_oberflaeche = oberflaeche;
    return vorher;
}

IExportFortschritt* AktuellerExportFortschritt() { return g_aktuell; }

TExportFortschrittSitzung::TExportFortschrittSitzung(bool istExport)
    : m_fenster(ExportOberflaeche().ErzeugeFortschritt(istExport))
{
    g_aktuell = m_fenster.get();
    ExportOberflaeche().FensterSperren(true);
}

TExportFortschrittSitzung::~TExportFortschrittSitzung()
{
    ExportOberflaeche().FensterSperren(false);
    // Cleared before the window is freed, so the global doesn't point to a dead object.
    g_aktuell = nullptr;
    m_fenster.reset();
}

TMauszeigerVerborgen::TMauszeigerVerborgen(bool verbergen) : m_verborgen(verbergen)
{
    if (m_verborgen)
        ExportOberflaeche().MauszeigerVerbergen(true);
}

TMauszeigerVerborgen::~TMauszeigerVerborgen()
{
    if (m_verborgen)
        ExportOberflaeche().MauszeigerVerbergen(false);
}

} // namespace orvik
