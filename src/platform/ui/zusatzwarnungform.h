#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace orvik {

// The additional confirmation before an irreversible operation: "Abbrechen"
// is the default and the cancel button and has the focus.
class TZusatzWarnungForm : public QDialog {
    Q_OBJECT
public:
    explicit TZusatzWarnungForm(QWidget* parent = nullptr);

    // mrOk only after "Ok", mrCancel otherwise
    // `parent`: the window it belongs to (it then stays above it, also
    // above a top-most one).
    static int ZeigeZusatzWarnung(const QString& caption, const QString& text, QWidget* parent = nullptr);
    // the same without "Abbrechen" and with question in place of the
    // standard question
    static int ZeigeZusatzInfo(const QString& caption, const QString& text, const QString& question);

    void reject() override;

    QLabel* lblBild;
    QLabel* lblText;
    QLabel* lblFrage;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    static int run(TZusatzWarnungForm& form, const QString& caption, const QString& text);
};

} // namespace orvik
