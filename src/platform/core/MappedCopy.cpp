#include "platform/core/MappedCopy.h"

#include <csetjmp>
#include <csignal>
#include <cstring>

namespace zobu {
namespace {

// volatile: the stores around the copy must stay, though no ordinary code reads them.
thread_local sigjmp_buf* volatile tCopyInProgress = nullptr;
struct sigaction gPreviousAction {};

void OnBusError(int sig, siginfo_t* info, void* context)
{
    if (sigjmp_buf* copy = tCopyInProgress)
        siglongjmp(*copy, 1);
    // Not a fault of ours: let whatever handled it before handle it.
    if ((gPreviousAction.sa_flags & SA_SIGINFO) && gPreviousAction.sa_sigaction) {
        gPreviousAction.sa_sigaction(sig, info, context);
    } else if (!(gPreviousAction.sa_flags & SA_SIGINFO) && gPreviousAction.sa_handler != SIG_DFL &&
               gPreviousAction.sa_handler != SIG_IGN) {
        gPreviousAction.sa_handler(sig);
    } else {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
}

void InstallHandlerOnce()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &gPreviousAction) == 0;
    }();
    (void)installed;
}

} // namespace

bool CopyFromMapping(void* dst, const void* src, std::size_t n)
{
    InstallHandlerOnce();
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0) != 0) {
        tCopyInProgress = nullptr;
        return false;
    }
    tCopyInProgress = &jump;
    std::memcpy(dst, src, n);
    tCopyInProgress = nullptr;
    return true;
}

} // namespace zobu
