#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvik {

// Shows an error message box ("Fehler") over parent. Controls report wrong
// input through it; tests replace the presenter to see the texts.
void ShowErrorBox(QWidget* parent, const QString& text);

using ErrorBoxPresenter = std::function<void(QWidget* parent, const QString& text)>;
// Replaces the presenter (an empty one restores the message box); returns
// the previous one.
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);

} // namespace orvik
