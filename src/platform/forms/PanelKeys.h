#pragma once
// Enter and Esc on a panel that stands in for a dialog, taken as a dialog takes them:
// the focused control (an open list, an edit that uses the key) has them first; Enter
// then presses a focused push or tool button, otherwise the panel's default button;
// Esc presses its cancel button.
class QAbstractButton;
class QWidget;

namespace zobu {

void InstallPanelKeys(QWidget* panel, QAbstractButton* defaultButton, QAbstractButton* cancelButton);

} // namespace zobu
