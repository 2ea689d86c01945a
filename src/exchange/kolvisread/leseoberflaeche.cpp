/*
 * Keeps the surface and the clock that reading an import file uses, each with a fallback while
 * none is registered. LeseOberflaeche and LeseHeute look at the registration on every call, so a
 * change takes effect with the next question or date. The registered surface is held as a plain
 * pointer and is not deleted here: it must live until another one is registered.
 */
#include "exchange/kolvisread/leseoberflaeche.h"

#include "platform/log/logger.h"

namespace orvik {

namespace {

class TVorsichtigeOberflaeche : public ILeseOberflaeche {
public:
    // Aborting ends the import at the first pupil who already exists, so nothing stored is
    // overwritten unasked.
    TVorhandenBehandlung SchuelerVorhanden(const TSchueler&, const TXMLSchueler&) override { return vbAbort; }
    TJahrgangsdatenBehandlung JahrgangsdatenVorhanden(const TJahrgangsdaten&) override { return jdUeberspringen; }
    TBestaetigung Frage(const QString& text, bool) override
    {
        log().info(text);
        return TBestaetigung::Nein;
    }
    void Information(const QString& text) override { log().info(text); }
    void Warnung(const QString& text) override { log().warn(text); }
    void Fehler(const QString& text) override { log().error(text); }

private:
    static const TLogger& log()
    {
        static const TLogger l(QStringLiteral("KolViSXMLMapper"));
        return l;
    }
};

TVorsichtigeOberflaeche& vorsichtig()
{
    static TVorsichtigeOberflaeche o;
    return o;
}

ILeseOberflaeche* g_oberflaeche = nullptr;
std::function<QDate()> g_uhr;

} // namespace

ILeseOberflaeche& LeseOberflaeche() { return g_oberflaeche ? *g_oberflaeche : vorsichtig(); }

// The returned pointer can be passed in again to restore the former state, also when it is
// nullptr.
ILeseOberflaeche* SetLeseOberflaeche(ILeseOberflaeche* oberflaeche)
{
    ILeseOberflaeche* vorher = g_oberflaeche;
    g_oberflaeche = oberflaeche;
    return vorher;
}

QDate LeseHeute() { return g_uhr ? g_uhr() : QDate::currentDate(); }

void SetLeseUhr(std::function<QDate()> uhr) { g_uhr = std::move(uhr); }

} // namespace orvik
