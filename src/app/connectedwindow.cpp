/*
 * Fills a plain status window once, in its constructor, from the global data module: the
 * connection text, one list row per year group and a button that closes the window.
 */
#include "connectedwindow.h"

#include "data/globaldm.h"
#include "platform/dataset/memorytable.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TConnectedWindow::TConnectedWindow(TGlobalDM& dm, QWidget* parent)
    : QWidget(parent)
    , lblVerbindung(new QLabel)
    , lstJahrgaenge(new QListWidget)
{
    setWindowTitle(QStringLiteral("Sevrano 9 BETA"));
    const QSqlDatabase base = dm.connectionBaseDataDB();
    // Host, port, user and the first database name come from the base data connection, the last
    // name from the separate Ablage connection.
    lblVerbindung->setText(QStringLiteral("Verbindung OK: %1 als %2 (Grunddaten \"%3\", Ablage \"%4\")")
                               .arg(base.hostName() + u':' + QString::number(base.port()), base.userName(),
                                    base.databaseName(), dm.connectionAblageDB().databaseName()));
    lblVerbindung->setWordWrap(true);
    MemoryTable& t = dm.JahrgangsInfoTable();
    // Walks the table's own cursor, which stands behind the last row afterwards. A row with jahr
    // 2024, no zeitpunkt_text and the beschreibung Test becomes "2024 (Test)".
    for (t.first(); !t.eof(); t.next()) {
        QString text = t.value(QStringLiteral("jahr")).toString();
        const QString zeitpunkt = t.value(QStringLiteral("zeitpunkt_text")).toString();
        const QString note = t.value(QStringLiteral("beschreibung")).toString();
        if (!zeitpunkt.isEmpty())
            text += QStringLiteral(" – ") + zeitpunkt;
        if (!note.isEmpty())
            text += QStringLiteral(" (") + note + u')';
        lstJahrgaenge->addItem(text);
    }
    auto* beenden = new QPushButton(QStringLiteral("Beenden"));
    connect(beenden, &QPushButton::clicked, this, &QWidget::close);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblVerbindung);
    // The count is read after the loop has filled the list, so the heading also fits a server
    // without year groups.
    l->addWidget(new QLabel(lstJahrgaenge->count() == 0
                                ? QStringLiteral("Keine Jahrgänge auf dem Server gefunden.")
                                : QStringLiteral("Jahrgänge auf dem Server:")));
    l->addWidget(lstJahrgaenge);
    l->addWidget(beenden, 0, Qt::AlignRight);
    resize(520, 320);
}

} // namespace orvik
