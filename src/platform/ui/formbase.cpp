#include "formbase.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>

namespace orvik {

namespace {

QPointer<QWidget> g_mainForm;

// Brings the main window forward when a panel closes and activates the
// window inside a panel that gets the focus.
class PanelWatcher : public QObject {
public:
    PanelWatcher(QDockWidget* panel, std::function<void()> activate)
        : QObject(panel), m_activate(std::move(activate))
    {
        panel->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close && g_mainForm) {
            g_mainForm->show();
            g_mainForm->raise();
        } else if (e->type() == QEvent::WindowActivate || e->type() == QEvent::FocusIn) {
            m_activate();
        }
        return false;
    }

private:
    std::function<void()> m_activate;
};

} // namespace

TFormBase::TFormBase(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("BaseForm"));
}

TFormBase::~TFormBase() = default;

QWidget* TFormBase::ApplicationMainForm() { return g_mainForm.data(); }
void TFormBase::SetApplicationMainForm(QWidget* w) { g_mainForm = w; }

void TFormBase::AfterConstruction() { FormCreate(); }

void TFormBase::setFormVar(TFormBase*) {}

QString TFormBase::formClassName() const { return QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1); }

bool TFormBase::excludedFromDocking() const
{
    if (!g_mainForm || FDockable || g_mainForm == this)
        return true;
    for (const char* n : {"FehlerBericht", "KopfForm", "CommonReportElements"})
        if (objectName().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QDockWidget* TFormBase::DockPanel() const { return fLmdDockSite ? qobject_cast<QDockWidget*>(parentWidget()) : nullptr; }

void TFormBase::FormCreate()
{
    fWidthOriginal = unsigned(width());
    fHeightOrignal = unsigned(height());
    if (excludedFromDocking())
        return;
    auto* site = g_mainForm->findChild<QMainWindow*>();
    if (!site)
        return;
    auto* panel = new QDockWidget(windowTitle(), site);
    panel->setObjectName(QStringLiteral("Panel_") + objectName());
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                       | QDockWidget::DockWidgetFloatable);
    panel->setProperty("clientKind", formClassName() == QLatin1String("TSchuelerDlg") ? "document" : "tool");
    new PanelWatcher(panel, [this] { FormActivate(); });

    const bool unconstrained = maximumHeight() <= 10 || maximumWidth() <= 10
        || maximumHeight() == QWIDGETSIZE_MAX || maximumWidth() == QWIDGETSIZE_MAX;
    const int w = int(fWidthOriginal) + (unconstrained ? 200 : 0);
    const int h = int(fHeightOrignal) + (unconstrained ? 200 : 0);

    fLmdDockSite = site;
    ++fCounter;
    setWindowFlags(Qt::Widget);
    panel->setWidget(this);
    panel->setMinimumSize(minimumSize());
    if (objectName() == QLatin1String("PPKopfDlg")) {
        site->addDockWidget(Qt::TopDockWidgetArea, panel);
    } else {
        site->addDockWidget(Qt::RightDockWidgetArea, panel);
        panel->setFloating(true);
        panel->setGeometry(200, 200, w, h);
    }
}

void TFormBase::Show()
{
    show();
    if (excludedFromDocking())
        return;
    FDockManager = g_mainForm->findChild<QMainWindow*>();
    if (!fLmdDockSite || !FDockManager)
        return;
    for (QDockWidget* panel : FDockManager->findChildren<QDockWidget*>()) {
        auto* inner = qobject_cast<TFormBase*>(panel->widget());
        if (inner && inner->formClassName() == formClassName())
            panel->show();
    }
}

void TFormBase::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFormBase::FormClose()
{
    if (QDockWidget* panel = DockPanel()) {
        panel->close(); // frees the panel and this window with it
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace orvik
