/*
 * Runs a handler and passes what it throws to ShowError as text.
 */
#include "desktop/GuardedHandler.h"

#include <exception>

#include "core/Exception.h"
#include "core/Notices.h"

namespace olv {

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        ShowError(e.Message());
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        // A thrown value of unknown type offers no message.
        ShowError("");
    }
}

}  // namespace olv
