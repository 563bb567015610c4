#pragma once
// An installation folder with small practice texts, key rectangles and a code
// table, and a main window on it with both practice pages registered.
#include "app/forms/TMainWForm.h"
#include "common/TempDir.h"
#include "practice/core/KeyRect.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace zobu::test {

// Rectangle of key record n in the fixture's ZOBU.KPF.
KeyRect FixtureKeyRect(int n);

// Line k (from 0) of the Chinese fixture text, UTF-8: line 0 begins with
// "中文人民大会堂前面", the others repeat one numeral.
std::string ChineseLine(int k);
// Line k of the English fixture text, 60 bytes ending with a space: line 0 is "aA: "
// and then x's.
std::string EnglishLine(int k);

// The practice texts of the fixture (ZOBU.OV1, ZOBU.OV5), its key rectangles and its
// code table.
void WritePageTexts(const std::filesystem::path& install);

class PageTest : public testing::Test {
public:
    TempDir install;
    std::unique_ptr<TMainWForm> main;
    std::vector<QString> messages;

    void SetUp() override;
    void TearDown() override;

    // Starts a lesson kind on a shown, active main window.
    void Start(int kind);
    template <class T> T* Find(const char* name) const
    {
        T* c = main->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Types text (UTF-8) key by key into whichever widget has the focus.
    void TypeKeys(const std::string& text);
    // Commits text (UTF-8) through the input method into the focused widget.
    void Commit(const std::string& text);
    QWidget* Focused() const;
    // Runs end (which shows the report) and returns the report's labels by name
    // once it shows, closing it.
    std::map<std::string, QString> RunToReport(const std::function<void()>& end);
};

} // namespace zobu::test
