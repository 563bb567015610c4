/*
 * Runs atomic writes in a fresh folder and checks which temporaries remain beside the target.
 * Whether a leftover may go depends on the process id in its name, so the first test plants names
 * carrying an ended id, this process's own id and its parent's, which still runs. The second test
 * holds a writer open while another write and an explicit clean-up pass over its temporary, then
 * commits it.
 */
#include "platform/core/AtomicFile.h"
#include "platform/core/AtomicTemp.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child exits at once and the parent waits for it. Without the wait it would stay a
    // zombie, and its id would still belong to an existing process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// TempOf("ZOBU.CFG", 123) gives ".ZOBU.CFG.123.0.tmp". Fed its own result it adds a second leading
// dot and a second id and number, which is how the nested names below arise.
std::string TempOf(const std::string& target, pid_t pid, int n = 0)
{
    return "." + target + "." + std::to_string(pid) + "." + std::to_string(n) + ".tmp";
}

TEST(AtomicTemp, NextWriteRemovesOnlyStraysOfItsTarget)
{
    TempDir dir;
    const pid_t ended = EndedProcess();
    const std::string me = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    // In a nested name the outermost id, the last one, decides: an ended id outside a running one
    // is removed, a running id outside an ended one stays.
    const Case cases[] = {
        {TempOf("ZOBU.CFG", ended), true},                 // killed writer
        {TempOf("ZOBU.CFG", ended, 17), true},
        {TempOf("ZOBU.CFG", ::getpid(), 99), true},        // an earlier process with this id
        {TempOf("ZOBU.CFG", ::getppid()), false},          // a writer that still runs
        {TempOf(TempOf("ZOBU.CFG", ended), ended, 3), true}, // a temporary of a temporary
        {TempOf(TempOf("ZOBU.CFG", ::getppid()), ended), true},
        {TempOf(TempOf("ZOBU.CFG", ended), ::getppid()), false},
        {TempOf(TempOf("OTHER.CFG", ended), ended), false},
        {TempOf("OTHER.CFG", ended), false},               // another target's
        {TempOf("ZOBU.CF", ended), false},
        {".ZOBU.CFG." + me + ".tmp", false},               // not our pattern
        {".ZOBU.CFG.x1.0.tmp", false},
        {".ZOBU.CFG.1.0.tmp.bak", false},
        {"ZOBU.CFG.1.0.tmp", false},
        {"notes.tmp", false},
    };
    for (const Case& c : cases)
        Touch(dir / c.name);

    zobu::WriteFileAtomically(dir / "ZOBU.CFG", "new");

    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    std::ifstream in(dir / "ZOBU.CFG");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
}

TEST(AtomicTemp, AWriteInProgressKeepsItsTemporary)
{
    TempDir dir;
    const fs::path target = dir / "store.db";
    zobu::AtomicWriter open(target);
    // Another write of the same file meanwhile must not take the open writer's temporary.
    zobu::WriteFileAtomically(target, "other");
    zobu::RemoveStrayTemporaries(target);
    ASSERT_TRUE(zobu::WriteFull(open.Fd(), "first", 5));
    // The commit comes after the other write, so "first" replaces "other" in the target.
    EXPECT_EQ(open.Commit(), 0);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first");
    int left = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left += entry.path().extension() == ".tmp";
    EXPECT_EQ(left, 0);
}

} // namespace
