#include "platform/mapped_guard.h"

#include <csetjmp>
#include <csignal>
#include <mutex>

namespace korvane::platform {

namespace {

thread_local sigjmp_buf* t_guard = nullptr;
struct sigaction g_before {};

// A fault outside every guard goes to whoever handled the signal before (a sanitizer, the
// default that ends the program); returning re-runs the faulting instruction under it.
void on_bus_error(int signal, siginfo_t* info, void* context) {
    if (t_guard != nullptr) siglongjmp(*t_guard, 1);
    if ((g_before.sa_flags & SA_SIGINFO) != 0 && g_before.sa_sigaction != nullptr) {
        g_before.sa_sigaction(signal, info, context);
        return;
    }
    if (g_before.sa_handler == SIG_IGN) return;
    if (g_before.sa_handler == SIG_DFL || g_before.sa_handler == nullptr) {
        std::signal(signal, SIG_DFL);
        return;
    }
    g_before.sa_handler(signal);
}

void install_handler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = on_bus_error;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &g_before);
    });
}

}  // namespace

bool run_over_mapping(void (*work)(void*), void* context) {
    install_handler();
    sigjmp_buf here;
    sigjmp_buf* const outer = t_guard;
    if (sigsetjmp(here, 1) != 0) {
        t_guard = outer;
        return false;
    }
    t_guard = &here;
    work(context);
    t_guard = outer;
    return true;
}

}  // namespace korvane::platform
