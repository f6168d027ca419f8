#pragma once

#include <functional>
#include <string>

#include "core/Exception.h"

namespace olv::test {

// The message of the fault a step raises, or "" when it raises none.
inline std::string FaultOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

}  // namespace olv::test
