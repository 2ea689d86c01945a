#pragma once

#include "ui/kataloge/katalogdlg.h"

#include <QPointer>

#include <functional>

class QPushButton;

namespace orvik {

class TDBFeldEdit;
class TSearchEdit;

// "Lehrkräfte bearbeiten": the teachers with a quick search and a record
// view of the current teacher. The grade-file password is shown and entered
// masked; a user with the window's right can reveal the current teacher's
// password to hand it over, which is logged as an activity.
class TLehrerDlg : public TKatalogDlg {
    Q_OBJECT
public:
    explicit TLehrerDlg(TDM& dm, QWidget* parent = nullptr);
    ~TLehrerDlg() override;
    static QPointer<TLehrerDlg>& FormVar();

    TSearchEdit* KuerzelSuche;
    TSearchEdit* NachnameSuche;
    TDBFeldEdit* KuerzelEdit;
    TDBFeldEdit* VornameEdit;
    TDBFeldEdit* NachnameEdit;
    TDBFeldEdit* GeschlechtEdit;
    TDBFeldEdit* TitelEdit;
    TDBFeldEdit* AnredeEdit;
    QPushButton* PasswortAnzeigenBtn;

    // Reveals the current teacher's password (after the rights check).
    void PasswortAnzeigenClick();
    // Where the revealed password is shown (tests replace it).
    static std::function<void(QWidget* parent, const QString& kuerzel, const QString& passwort)>& PasswortAnzeige();

protected:
    QString FehlerText(const QString& message) const override;
    void showEvent(QShowEvent* event) override;
};

} // namespace orvik
