#pragma once
// An installation folder for the root drills (a small root font, key positions, the
// two sounds) and a shown main window on it.
#include "app/forms/TMainWForm.h"
#include "common/TempDir.h"
#include "wubi/core/GlyphFont.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zobu::test {

// Root n of every key is a filled square from pixel 4 to 11; the wrong mark is an X
// with its second layer at (15, 0), the position mark a bar over rows 0..3.
GlyphFont DrillFont();
inline constexpr int kSquareFirst = 4;
inline constexpr int kSquareLast = 11;

class DrillTest : public testing::Test {
public:
    TempDir install;
    std::unique_ptr<TMainWForm> main;
    std::vector<QString> messages;

    void SetUp() override;
    void TearDown() override;

    // Clicks "字根练习" and then the lesson button; the window is active again after it.
    void StartDrill(const char* button);
    template <class T> T* Find(const char* name) const
    {
        T* c = main->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString Text(const char* label) const;
    // Types each character of keys into the widget; '\b' is Backspace.
    void Type(const char* widget, const std::string& keys);
    // Commits text (UTF-8) through the input method into the widget.
    void Commit(const char* widget, const std::string& text);
    bool Idle() const;
    // Runs end (which ends the drill and shows its report), or clicks the end button,
    // and returns the texts of the report by object name (its labels, and
    // "RecordButton" when it offers the record), closing it.
    std::map<std::string, QString> EndDrill(const std::function<void()>& end);
    std::map<std::string, QString> EndDrill(const char* button);
};

} // namespace zobu::test
