#pragma once

#include <QString>

#include <initializer_list>

class QCheckBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace orvik {

// Building blocks of the settings dialogs: named controls, tab pages and
// the frame of page control and button row.
class TEinstellungenLayout {
public:
    // A widget or a layout of a page, top down.
    struct Teil {
        Teil(QWidget* w) : widget(w) {}
        Teil(QLayout* l) : layout(l) {}
        QWidget* widget = nullptr;
        QLayout* layout = nullptr;
    };

    static QLineEdit* lineEdit(const QString& name);
    static QPushButton* button(const QString& name, const QString& text);
    static QCheckBox* checkBox(const QString& name, const QString& text);
    static QTabWidget* pageControl();

    // A named page with its parts top down and the free space below them.
    static QWidget* seite(const QString& name, std::initializer_list<Teil> teile);
    // A framed group, its widgets top down (or side by side).
    static QGroupBox* gruppe(const QString& caption, std::initializer_list<QWidget*> widgets,
                             bool nebeneinander = false);
    // The widgets side by side.
    static QHBoxLayout* zeile(std::initializer_list<QWidget*> widgets);

    // The page control above a row of OK and Cancel on the right (`links`,
    // when given, on the left); OK is the default, Cancel rejects.
    static void rahmen(QDialog* dlg, QTabWidget* pages, QPushButton* ok, QPushButton* cancel,
                       QPushButton* links = nullptr);
};

} // namespace orvik
