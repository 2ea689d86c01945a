#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvik {

// "MySQL: Root-Anmeldung": asks for an account that holds all privileges
// (on all databases, or on the schema given to it); refuses any other.
class TAdminLoginForm : public QDialog {
    Q_OBJECT
public:
    TAdminLoginForm(QWidget* owner, const QString& schema);

    // Shows the dialog modally; true with the accepted account.
    static bool AcquireLoginInformations(QWidget* owner, QString& userName, const QString& schema, QString& password);

    // "Ok": accepts when the typed account passes the grant test.
    void ok();

    QLineEdit* edtUsername;
    QLineEdit* edtPassword;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_schema;
};

} // namespace orvik
