#include "desktop/GuardedHandler.h"

#include <exception>

#include "core/Exception.h"
#include "core/Notices.h"
#include "core/Prompt.h"

namespace olv {

void RunGuarded(const std::function<void()>& handler) {
    // The end of the outermost handler is the end of its run: pasted answers
    // that are left, after an error or otherwise, never answer a later one. A
    // handler run inside a modal loop of that run (a hint change while a box
    // is open) leaves them to it.
    static int depth = 0;
    struct EndOfRun {
        EndOfRun() { ++depth; }
        ~EndOfRun() {
            if (--depth == 0) DiscardPendingAnswers();
        }
    } endOfRun;
    try {
        handler();
    } catch (const Exception& e) {
        ShowError(e.Message());
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError("");
    }
}

}  // namespace olv
