#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace orvik {

class TdmRecht;

// The rights of the logged-in user applied to menus and actions, and the
// registration of them in the catalogue of rights items.

// Menus: every item (depth-first) that is enabled becomes enabled exactly
// when the user has its right; in rights-design mode the captions show the
// element names in parentheses. A disabled item stays disabled.
void CheckRechte(QMenuBar* menu);
void CheckRechte(QMenu* menu);
// Actions: enabled exactly when the user has the right.
void CheckRechte(const QList<QAction*>& actions);

// Registration of every item with a caption (not separators).
void UpdateRechte(TdmRecht& recht, QMenuBar* menu, const QString& ownerName);
void UpdateRechte(TdmRecht& recht, QMenu* popup, const QString& ownerName, const QString& ownerCaption);
void UpdateRechte(TdmRecht& recht, const QList<QAction*>& actions, const QString& ownerName);

// Rights name of a form (cut before its first "_"), with "." and the name
// of the active page when the control is a page control.
QString ConvertFormToName(const QWidget* form, const QWidget* control = nullptr);
// The help-topic name: the same without dots, at most 32 characters.
QString ConvertFormToHelpName(const QWidget* form, const QWidget* focused);
// Nearest enclosing page control, or the outermost control.
QWidget* SearchParentPageControl(QWidget* control);
// Name of the element's parent in the catalogue.
QString getParentOfComponent(const QObject* component);

} // namespace orvik
