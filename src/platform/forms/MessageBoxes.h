#pragma once
// Modal message boxes of the three kinds, with OK or with Yes and No.
// Tests install a hook that answers instead of a person.
#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace zobu {

enum class MsgKind { Information, Error, Warning };
enum class MsgButtons { Ok, YesNo };

void ShowMessage(QWidget* parent, MsgKind kind, const QString& text, const QString& caption = QString());
// True for Yes.
bool AskYesNo(QWidget* parent, MsgKind kind, const QString& text, const QString& caption = QString());

// The box ShowMessage and AskYesNo show when no hook answers: wide enough for its title.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, MsgKind kind, const QString& text, const QString& title,
                                            MsgButtons buttons);

// Answers every box while installed: gets the box and returns true for Yes/OK.
using MessageHook = std::function<bool(MsgKind, const QString& text, const QString& caption, MsgButtons)>;
void SetMessageHook(MessageHook hook);

} // namespace zobu
