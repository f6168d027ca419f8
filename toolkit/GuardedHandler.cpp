#include "toolkit/GuardedHandler.h"

#include <exception>

#include "core/Exception.h"
#include "core/Notices.h"
#include "core/Prompt.h"

namespace olv {

void RunGuarded(const std::function<void()>& handler) {
    // The end of the handler is the end of its run: pasted answers that are
    // left, after an error or otherwise, never answer a later one.
    struct EndOfRun {
        ~EndOfRun() { DiscardPendingAnswers(); }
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
