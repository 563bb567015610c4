#pragma once
// What the two password dialogs share: their window style, the labelled password edits
// (eight characters at most, shown as "*") and the wiping of typed passwords, so that no
// clear password outlives its dialog.
#include <QString>

#include <string>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zobu {

// Fixed single border with the system-menu box only, a stretched background picture.
void StyleAdminDialog(QDialog* dialog, const char* caption, int width, int height);
// A label on the left and the edit at (left, top).
QLineEdit* MakePasswordEdit(QWidget* parent, const char* name, const char* label, int left, int top);
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const char* caption, int left, int top);

// Overwrites and empties a text that held a password.
void WipeText(QString& text);
void WipeText(std::string& text);
void WipeEdit(QLineEdit* edit);

} // namespace zobu
