#pragma once

#include "exchange/klausurnoten/klausurnotenimport.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTextEdit;

namespace orvik {

class TDM;

// "Klausurnoten importieren": reads the chosen return workbooks and writes
// the exam grades, with the log of everything read and refused.
class TKlausurNotenImport : public QDialog {
    Q_OBJECT
public:
    // The files chosen in the file dialog; empty: cancelled. Replaceable
    // for tests.
    using DateiAuswahl = std::function<QStringList(QWidget* parent)>;
    // Shows the closing box; replaceable for tests.
    using Abschluss = std::function<void(QWidget* parent, const QString& text)>;

    explicit TKlausurNotenImport(TDM* dm, QWidget* parent = nullptr);

    void btnStartClick();
    void setDateiAuswahl(DateiAuswahl f) { m_auswahl = std::move(f); }
    void setAbschluss(Abschluss f) { m_abschluss = std::move(f); }

    QTextEdit* Log;
    QPushButton* btnStart;
    QPushButton* btnClose;

private:
    void AppendLogLine(const QString& text, KlausurNotenImport::LogStyle style);

    TDM* m_dm;
    DateiAuswahl m_auswahl;
    Abschluss m_abschluss;
};

} // namespace orvik
