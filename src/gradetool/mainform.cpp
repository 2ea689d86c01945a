/*
 * Takes a teacher's grade file through one round of work: choose a folder, open the file, edit it
 * in the grid and save it, with or without finishing it. Import looks for the files of the typed
 * abbreviation, connects `conMarkelo` and hands it to the grid. Both save buttons, and closing the
 * window while connected, go through `saveAndClose()`, which posts an open edit before it ends the
 * connection. `m_openFile` is set only after a successful open, and the rename on finishing
 * depends on it. `init()` leads back to the start page.
 */
#include "gradetool/mainform.h"

#include "gradetool/gradegrid.h"
#include "gradetool/telvarheader.h"
#include "gradetool/telvarmessages.h"
#include "platform/gradefile/gradefilename.h"
#include "platform/util/exception.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Turns every typed letter into upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // QLineEdit takes over the text that a validator changes through the reference, so typing
    // "mue" leaves "MUE" in the field. The result is Acceptable for every input, so nothing typed
    // is refused.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QLineEdit* upperCaseEdit(QWidget* parent, const QString& hint)
{
    auto* e = new QLineEdit(parent);
    e->setToolTip(hint);
    e->setPlaceholderText(hint);
    e->setValidator(new UpperCaseValidator(e));
    return e;
}

// A negative `top` centres vertically as well, otherwise it is the distance from the upper edge of
// the available area. The current size goes into the sum, so resize first: a window 1000 wide on
// an area 1920 wide starting at 0 lands at x = 460.
void centre(QWidget* w, int top = -1)
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        w->move(r.x() + (r.width() - w->width()) / 2, top >= 0 ? r.y() + top : r.y() + (r.height() - w->height()) / 2);
    }
}

} // namespace

// `init()` fills, shows and hides the controls, so it runs after all of them exist. Centring comes
// last because `init()` sets the window size.
TMainForm::TMainForm(QStringList places, QWidget* parent)
    : QWidget(parent)
    , m_places(std::move(places))
{
    setWindowTitle(QStringLiteral("Sevrano Markelo"));
    header = new TelvarHeader(this);
    header->setHeaderText(QStringLiteral("Markelo für Sevrano"));
    header->setCaptionText(QStringLiteral("Öffnen Sie die Notendatei, <br/>"
                                          "um die Noten Ihrer Schülerinnen und Schüler zu bearbeiten."));
    pgControl = new QStackedWidget(this);
    tbStart = new QWidget(pgControl);
    tbNoten = new QWidget(pgControl);
    pgControl->addWidget(tbStart);
    pgControl->addWidget(tbNoten);

    edLehrerKuerzel = upperCaseEdit(tbStart, QStringLiteral("Lehrer Kürzel"));
    edLehrerKuerzel->setObjectName(QStringLiteral("edLehrerKuerzel"));
    edPasswort = upperCaseEdit(tbStart, QStringLiteral("persönliches Passwort"));
    edPasswort->setObjectName(QStringLiteral("edPasswort"));
    edPasswort->setEchoMode(QLineEdit::Password);
    comboJahrgang = new QComboBox(tbStart);
    comboJahrgang->setObjectName(QStringLiteral("comboJahrgang"));
    comboJahrgang->setToolTip(QStringLiteral("Jahrgang auswählen..."));
    comboJahrgang->setPlaceholderText(QStringLiteral("Jahrgang auswählen..."));
    lblKeinOrdner = new QLabel(QStringLiteral("Es wurde kein Jahrgangs-Ordner gefunden. Bitte wählen Sie diesen manuell."), tbStart);
    lblKeinOrdner->setWordWrap(true);
    lblKeinOrdner->hide();
    directoryEditImport = new QLineEdit(tbStart);
    directoryEditImport->setObjectName(QStringLiteral("directoryEditImport"));
    directoryEditImport->setPlaceholderText(QStringLiteral("Wählen Sie einen Ordner aus..."));
    btnOrdner = new QToolButton(tbStart);
    btnOrdner->setText(QStringLiteral("..."));
    lblAutomatisch = new QLabel(QStringLiteral("Wurde aus dem Jahrgang automatisch ermittelt."), tbStart);
    lblAutomatisch->hide();
    btnImport = new QPushButton(QStringLiteral("Import"), tbStart);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lehrer Kürzel"), edLehrerKuerzel);
    form->addRow(QStringLiteral("Persönliches Passwort"), edPasswort);
    auto* jg = new QHBoxLayout;
    jg->addWidget(comboJahrgang, 1);
    jg->addWidget(lblKeinOrdner, 2);
    form->addRow(QStringLiteral("Jahrgang"), jg);
    auto* dir = new QHBoxLayout;
    dir->addWidget(directoryEditImport, 2);
    dir->addWidget(btnOrdner);
    dir->addWidget(lblAutomatisch, 1);
    form->addRow(QStringLiteral("Jahrgangs Ordner"), dir);
    auto* startLayout = new QVBoxLayout(tbStart);
    startLayout->addLayout(form);
    auto* imp = new QHBoxLayout;
    imp->addStretch();
    imp->addWidget(btnImport);
    startLayout->addLayout(imp);
    startLayout->addStretch();

    panelSLD = new QWidget(tbNoten);
    // The grid reports its errors through this callback, so they pass through the same replaceable
    // presenter as the window's own messages.
    grid = new GradeGrid([](const QString& t) { TelvarMessages::show(TelvarMessages::Error, t); }, panelSLD);
    auto* sldLayout = new QVBoxLayout(panelSLD);
    sldLayout->setContentsMargins(0, 0, 0, 0);
    sldLayout->addWidget(grid);
    panelBottom = new QWidget(tbNoten);
    btnExport = new QPushButton(QStringLiteral("Notendatei speichern"), panelBottom);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    ZeqButtonDoorClosed1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                           QStringLiteral("Notendatei speichern und abschließen"), panelBottom);
    ZeqButtonDoorClosed1->setObjectName(QStringLiteral("ZeqButtonDoorClosed1"));
    auto* bottom = new QHBoxLayout(panelBottom);
    bottom->addWidget(btnExport);
    bottom->addStretch();
    bottom->addWidget(ZeqButtonDoorClosed1);
    auto* notenLayout = new QVBoxLayout(tbNoten);
    notenLayout->addWidget(panelSLD, 1);
    notenLayout->addWidget(panelBottom);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(header);
    main->addWidget(pgControl, 1);

    // `activated` is emitted only when the user picks an entry. Setting the index in code, as
    // `init()` does, therefore leaves the folder field and the Import button untouched.
    connect(comboJahrgang, qOverload<int>(&QComboBox::activated), this, &TMainForm::comboJahrgangPropertiesCloseUp);
    connect(btnOrdner, &QToolButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QString(), directoryEditImport->text());
        if (!d.isEmpty())
            directoryEditImport->setText(QDir::toNativeSeparators(d));
        // Also runs after a cancelled dialog; the text is then unchanged and the button state is
        // merely worked out again.
        directoryEditImportAfterDialog();
    });
    connect(directoryEditImport, &QLineEdit::editingFinished, this, &TMainForm::directoryEditImportAfterDialog);
    connect(btnImport, &QPushButton::clicked, this, &TMainForm::btnImportClick);
    connect(btnExport, &QPushButton::clicked, this, &TMainForm::btnExportClick);
    connect(ZeqButtonDoorClosed1, &QPushButton::clicked, this, &TMainForm::ZeqButtonDoorClosed1Click);
    init();
    centre(this);
}

TMainForm::~TMainForm()
{
    // The grid is a child widget and is deleted by the QWidget destructor, which runs after the
    // member `conMarkelo` is already gone. Detaching it here keeps it from holding a pointer to a
    // destroyed file object.
    grid->setFile(nullptr);
}

// Scans the folders again on each return to the start page. The abbreviation, password and folder
// fields keep their contents, so the next Import can start without retyping.
void TMainForm::init()
{
    comboJahrgang->clear();
    m_jahrgaenge = YearGroupFolders::scan(m_places);
    for (const auto& e : m_jahrgaenge)
        comboJahrgang->addItem(e.first);
    // Index -1 shows the placeholder text and makes the user choose a year group, even if there is
    // just one.
    comboJahrgang->setCurrentIndex(-1);
    lblKeinOrdner->setVisible(comboJahrgang->count() == 0);
    comboJahrgang->setEnabled(comboJahrgang->count() > 0);
    resize(750, 320);
    panelBottom->show();
    panelSLD->hide();
    pgControl->setCurrentWidget(tbStart);
}

void TMainForm::comboJahrgangPropertiesCloseUp()
{
    const QString folder = YearGroupFolders::folderOf(m_jahrgaenge, comboJahrgang->currentText());
    directoryEditImport->setText(QDir::toNativeSeparators(folder));
    btnImport->setEnabled(!folder.isEmpty() && QFileInfo(folder).isDir());
    // `isHidden()` asks whether the label was explicitly hidden, whereas `isVisible()` would also
    // be false while the window itself is not shown yet.
    lblAutomatisch->setVisible(btnImport->isEnabled() && lblKeinOrdner->isHidden());
}

void TMainForm::directoryEditImportAfterDialog()
{
    // Any text that is not blank enables the button; whether the folder exists is checked when
    // Import is clicked.
    btnImport->setEnabled(!directoryEditImport->text().trimmed().isEmpty());
}

void TMainForm::btnImportClick()
{
    const QString folder = QDir::fromNativeSeparators(directoryEditImport->text().trimmed());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QString kuerzel = edLehrerKuerzel->text();
    // the export names the files after the stored abbreviation, in whatever case
    auto found = [&](GradeFileState state) {
        // If the search finds nothing, the regular path is used instead, so the message about a
        // missing file can still name it.
        const QString f = FindGradeFile(folder, GradeFileName(kuerzel, state));
        return f.isEmpty() ? QDir(folder).filePath(GradeFileName(kuerzel, state)) : f;
    };
    const QString edited = found(GradeFileState::Edited);
    QString chosen = found(GradeFileState::New);
    // An edited file is offered first. After No, `chosen` remains the new file, and if that one
    // does not exist the warning below ends the import.
    if (QFileInfo::exists(edited)
        && TelvarMessages::show(TelvarMessages::Question,
                                QStringLiteral("Es ist eine bereits bearbeitete Datei ") + QDir::toNativeSeparators(edited)
                                    + QStringLiteral(" vorhanden.\nMöchten Sie mit dem Editieren dieser Datei fortfahren?")))
        chosen = edited;
    if (!QFileInfo::exists(chosen)) {
        TelvarMessages::show(TelvarMessages::Warning,
                             QStringLiteral("Die Datei ") + QDir::toNativeSeparators(chosen) + QStringLiteral(" existiert nicht. "));
        return;
    }
    // Cleared before the attempt, so that a failed open cannot leave the path of an earlier file
    // behind for the finishing step.
    m_openFile.clear();
    pgControl->setCurrentWidget(tbNoten);
    conMarkelo.setKey(GradeFilePassword(edPasswort->text()));
    conMarkelo.setCreateMissing(false);
    conMarkelo.setDatabase(chosen);
    try {
        conMarkelo.connect();
        grid->setFile(&conMarkelo);
    } catch (const Exception& e) {
        // The grid lets go of the file before the connection ends, the same order as in
        // `saveAndClose()`.
        grid->setFile(nullptr);
        conMarkelo.disconnect();
        TelvarMessages::show(TelvarMessages::Error, e.message());
        return; // the grades page without the grid; the buttons lead back
    }
    // Reached only when both the connection and the grid's loading went through without an
    // exception.
    m_openFile = chosen;
    resize(1000, 800);
    centre(this, 100);
    panelBottom->show();
    panelSLD->show();
}

// The order matters: posting needs the open connection, and the grid must be detached before the
// connection ends. On false nothing has been closed, so callers must return and leave the window
// as it is.
bool TMainForm::saveAndClose()
{
    if (!grid->post())
        return false; // a refused value keeps the edit and the file open
    grid->setFile(nullptr);
    conMarkelo.disconnect();
    return true;
}

void TMainForm::btnExportClick()
{
    if (!saveAndClose())
        return;
    m_openFile.clear();
    init();
}

void TMainForm::ZeqButtonDoorClosed1Click()
{
    if (!saveAndClose())
        return;
    const QString open = m_openFile;
    m_openFile.clear();
    // Empty after a failed open; the button then just returns to the start page and no file is
    // renamed.
    if (!open.isEmpty()) {
        const QString kuerzel = edLehrerKuerzel->text();
        QString edited = FindGradeFile(QFileInfo(open).path(), GradeFileName(kuerzel, GradeFileState::Edited));
        if (edited.isEmpty())
            edited = QFileInfo(open).dir().filePath(GradeFileName(kuerzel, GradeFileState::Edited));
        // Only a file opened under its new name is renamed; an edited file that was continued
        // already has its final name. Case is ignored because the file may carry the abbreviation
        // in lower case.
        if (QFileInfo(open).fileName().compare(GradeFileName(kuerzel, GradeFileState::New), Qt::CaseInsensitive) == 0) {
            bool go = true;
            if (QFileInfo::exists(edited)) {
                // `QFile::rename` does not overwrite an existing file, so the old edited file has
                // to be removed first. After No both files stay, with the grades just entered in
                // the new one.
                go = TelvarMessages::show(TelvarMessages::Question,
                                          QStringLiteral("Es ist bereits eine bearbeitete Datei ") + QDir::toNativeSeparators(edited)
                                              + QStringLiteral(" vorhanden. Soll diese ersetzt werden?"));
                if (go)
                    go = QFile::remove(edited);
            }
            if (go && !QFile::rename(open, edited))
                TelvarMessages::show(TelvarMessages::Warning, QStringLiteral("Die Datei ") + QDir::toNativeSeparators(open)
                                                                  + QStringLiteral(" konnte nicht umbenannt werden."));
        }
    }
    init();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A value that the grid refuses keeps the window open so that it can be corrected. Closing
    // this way saves but does not rename, so the file still counts as new.
    if (conMarkelo.isConnected() && !saveAndClose()) {
        event->ignore();
        return;
    }
    conMarkelo.disconnect();
    QWidget::closeEvent(event);
}

} // namespace orvik
