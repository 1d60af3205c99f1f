// The one-shot timers of a backend whose system numbers them.
#include <map>
#include <utility>

#include "platform/widgets/Backend.h"

namespace platform::backend {

namespace {

std::map<std::uintptr_t, std::function<void()>>& Pending() {
    static std::map<std::uintptr_t, std::function<void()>> timers;
    return timers;
}

}  // namespace

std::shared_ptr<void> KeepTimer(std::uintptr_t id, std::function<void()> elapsed,
                                void (*stop)(std::uintptr_t)) {
    Pending()[id] = std::move(elapsed);
    return std::shared_ptr<void>(nullptr, [id, stop](void*) {
        if (Pending().erase(id) != 0) {
            stop(id);
        }
    });
}

void TimerElapsed(std::uintptr_t id) {
    const auto timer = Pending().find(id);
    if (timer == Pending().end()) {
        return;
    }
    // Taken out first: the call may release the timer, or start another.
    const std::function<void()> elapsed = std::move(timer->second);
    Pending().erase(timer);
    elapsed();
}

}  // namespace platform::backend
