#pragma once
// The administrator prompt before a protected operation.
#include <QString>

#include <string>

class QWidget;

namespace zobu {

// Asks for the administrator password and checks it against storedHash. False without a
// message when the prompt was given up; false after subject + "的权限!请与管理员联系。" when the
// password does not match.
bool CheckAdmin(QWidget* owner, const std::string& storedHash, const QString& subject);

} // namespace zobu
