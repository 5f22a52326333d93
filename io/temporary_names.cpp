#include "io/temporary_names.h"

#include "base/errors.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace tabvane::io {
namespace {

enum SlotState : int { Free, Claimed, Ready };

// One slot per temporary file that can exist at once (one per running job).
constexpr std::size_t kSlots = 256;

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX]{};  // all zero bytes: the slots need no start-up code, nor the pages touched
};

// Program-wide by nature: a signal handler can only reach static storage.
Slot slots[kSlots];

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};

extern "C" void removeTemporariesAndDie(int signal)
{
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == Ready)
            ::unlink(slot.path);
    }
    // The signal is blocked while its handler runs; it ends the program with
    // its usual effect as soon as the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installHandlers()
{
    for (const int signal : kCleanedSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndDie;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

TemporaryName::TemporaryName(const std::string& path, const std::string& shown)
{
    static std::once_flag installed;
    std::call_once(installed, installHandlers);
    if (path.size() >= PATH_MAX)
        throw CreateError(cannotCreateMessage(shown), ENAMETOOLONG);
    for (slot = 0; slot < kSlots; ++slot) {
        int expected = Free;
        if (slots[slot].state.compare_exchange_strong(expected, Claimed, std::memory_order_acquire)) {
            std::memcpy(slots[slot].path, path.c_str(), path.size() + 1);
            slots[slot].state.store(Ready, std::memory_order_release);
            return;
        }
    }
    throw CreateError(cannotCreateMessage(shown));
}

TemporaryName::~TemporaryName()
{
    slots[slot].state.store(Free, std::memory_order_release);
}

}  // namespace tabvane::io
