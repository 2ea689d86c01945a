/*
 * Carries the questions and notices of a running import to modal windows and turns what the user
 * clicks into the answer types of ILeseOberflaeche. The two record questions go to their own
 * dialogs, while the rest use message boxes whose text first passes through anzeige.
 * InstalliereLeseFenster must run once before an import can reach these windows.
 */
#include "ui/kolvisread/lesefenster.h"

#include "exchange/kolvisread/leseoberflaeche.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "ui/kolvisread/jahrgangsdatenvorhandenform.h"
#include "ui/kolvisread/schuelervorhandenform.h"

#include <memory>

namespace orvik {

namespace {

class TLeseFenster : public ILeseOberflaeche {
public:
    explicit TLeseFenster(std::function<QWidget*()> parent) : m_parent(std::move(parent)) {}

    TVorhandenBehandlung SchuelerVorhanden(const TSchueler& s, const TXMLSchueler& x) override
    {
        return TSchuelerVorhandenForm::Execute(parent(), s, x);
    }
    TJahrgangsdatenBehandlung JahrgangsdatenVorhanden(const TJahrgangsdaten& j) override
    {
        return TJahrgangsdatenVorhandenForm::Execute(parent(), j);
    }
    TBestaetigung Frage(const QString& text, bool mitNeinAlle) override
    {
        QMessageBox::StandardButtons knoepfe = QMessageBox::Yes | QMessageBox::No;
        if (mitNeinAlle)
            knoepfe |= QMessageBox::NoToAll;
        const TModalResult r = MessageDlgDefaultButton(anzeige(text), mtConfirmation, knoepfe, 1, 0, parent());
        if (r == mrYes)
            return TBestaetigung::Ja;
        // Whatever is neither Yes nor NoToAll counts as a plain Nein, including a box closed
        // without a choice.
        return r == mrNoToAll ? TBestaetigung::NeinAlle : TBestaetigung::Nein;
    }
    void Information(const QString& text) override
    {
        MessageDlgDefaultButton(anzeige(text), mtInformation, QMessageBox::Ok, 1, 0, parent());
    }
    void Warnung(const QString& text) override
    {
        MessageDlgDefaultButton(anzeige(text), mtWarning, QMessageBox::Ok, 1, 0, parent());
    }
    void Fehler(const QString& text) override { ShowErrorBox(parent(), anzeige(text)); }

private:
    // Asked anew for each window, so the owner is the one valid at that moment; an empty function
    // gives no owner.
    QWidget* parent() const { return m_parent ? m_parent() : nullptr; }
    // carriage returns of the texts as line breaks
    static QString anzeige(const QString& text) { return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

    std::function<QWidget*()> m_parent;
};

} // namespace

void InstalliereLeseFenster(std::function<QWidget*()> parent)
{
    // The registration takes a raw pointer, so this static keeps the object alive after the
    // function returns. A further call replaces the object and must register the new address.
    static std::unique_ptr<TLeseFenster> fenster;
    fenster = std::make_unique<TLeseFenster>(std::move(parent));
    SetLeseOberflaeche(fenster.get());
}

} // namespace orvik
