/*
 * Turns the backup module's requests for a selection, a password, a file name or a yes/no answer
 * into modal dialogs over one parent widget. Hooks() packs these dialogs into callbacks that
 * capture the parent pointer by value, and translates each dialog's result code into the bool or
 * enum the module expects. Progress takes another path: the module gets a raw pointer to an object
 * owned here, which shows and hides the progress form. The parent must therefore outlive the
 * callbacks, and so must this object.
 */
#include "ui/backup/datensicherungfenster.h"

#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/ui/modalresult.h"
#include "platform/ui/progressform.h"
#include "ui/backup/abiopenarchivedialog.h"
#include "ui/backup/abisavearchivedialog.h"
#include "ui/backup/formabizippassword.h"
#include "ui/backup/formdatensicherungauswahl.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

namespace orvik {

namespace {

// Blocks until the user answers and returns the clicked button. With Yes and No, Escape counts as
// No, because Qt takes the only button of the No role as the escape button.
int messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
               QMessageBox::StandardButton standard)
{
    QMessageBox box(icon, QString(), text, buttons, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setDefaultButton(standard);
    box.raise();
    box.activateWindow();
    return box.exec();
}

} // namespace

// The progress window shows while the module is busy.
class TDatensicherungFenster::Fortschritt : public TFortschrittBalken {
public:
    // The base class writes straight to the form's label and bar, so the form has to exist before
    // this object.
    explicit Fortschritt(TProgressForm* form) : TFortschrittBalken(form->LabelText, form->ProgressBar), m_form(form) {}
    void beschaeftigt(bool an) override
    {
        TFortschrittBalken::beschaeftigt(an);
        m_form->setVisible(an);
        // The window would stay unpainted if the caller went on working without returning to the
        // event loop, so pending events are handled once after showing. Hiding needs no such step.
        if (an)
            QApplication::processEvents();
    }

private:
    TProgressForm* m_form;
};

// m_form is declared before m_fortschritt, so it is ready when its pointer is passed on, and it is
// destroyed after the object that uses it.
TDatensicherungFenster::TDatensicherungFenster(QWidget* parent)
    : m_parent(parent), m_form(std::make_unique<TProgressForm>(parent))
    , m_fortschritt(std::make_unique<Fortschritt>(m_form.get()))
{
}

// Defined here because the header only forward-declares the types held by the unique_ptrs, and
// deleting them needs the full definitions.
TDatensicherungFenster::~TDatensicherungFenster() = default;

TProgressForm* TDatensicherungFenster::ProgressForm() const
{
    return m_form.get();
}

TDatensicherungDM::Hooks TDatensicherungFenster::Hooks()
{
    QWidget* parent = m_parent;
    TDatensicherungDM::Hooks h;
    h.auswahl = [parent](TBackupTypeSet& auswahl) {
        TFormDatensicherungAuswahl dialog(parent);
        if (dialog.exec() != mrOk)
            return false;
        auswahl = dialog.BackUpType();
        return true;
    };
    // A closed window or any unexpected code falls into the default branch and cancels; only
    // mrIgnore means going on without a password.
    h.passwort = [parent](TZipModus modus, const QString& caption, QString& password) {
        switch (TFormAbiZipPassword::InputPassword(parent, modus, caption, password)) {
        case mrOk:
            return TPasswortErgebnis::Ok;
        case mrIgnore:
            return TPasswortErgebnis::Ohne;
        default:
            return TPasswortErgebnis::Abbrechen;
        }
    };
    // An accepted dialog with an empty file name is reported like a cancelled one.
    h.speichern = [parent](int aktuellerJahrgang, const QString& vorschlag, QString& datei) {
        TAbiSaveArchiveDialog dialog(parent);
        dialog.AktuellerJahrgang = aktuellerJahrgang;
        dialog.selectFile(vorschlag);
        if (!dialog.Execute())
            return false;
        datei = dialog.FileName();
        return !datei.isEmpty();
    };
    h.oeffnen = [parent](int aktuellerJahrgang, QString& datei) {
        TAbiOpenArchiveDialog dialog(parent);
        dialog.AktuellerJahrgang = aktuellerJahrgang;
        if (!dialog.Execute())
            return false;
        datei = dialog.FileName();
        return !datei.isEmpty();
    };
    h.bestaetigen = [parent](const QString& text) {
        return MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No, 2, 0, parent, QString(),
                                       true)
            == mrYes;
    };
    h.frage = [parent](const QString& text) {
        return messageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
    };
    h.fehler = [parent](const QString& text) {
        messageBox(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
    };
    h.warnung = [parent](const QString& text) {
        messageBox(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
    };
    h.information = [parent](const QString& text) {
        messageBox(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
    };
    h.beep = [] { QApplication::beep(); };
    h.fortschritt = m_fortschritt.get();
    return h;
}

} // namespace orvik
