#pragma once

#include <string>
#include <vector>

#include "core/Notices.h"

namespace olv::test {

// Collects the math library's notices while it lives; afterwards a notice
// goes to the fallback again (in the GUI test programs: a failure).
class NoticeRecorder {
public:
    NoticeRecorder() {
        SetMathNoticeHandler([this](const std::string& t) { notices.push_back(t); });
    }
    ~NoticeRecorder() { SetMathNoticeHandler(nullptr); }
    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;

    std::vector<std::string> notices;
};

// Collects what the error display shows while it lives (texts as shown,
// with the appended "."); afterwards an error goes to the fallback again.
class ErrorRecorder {
public:
    ErrorRecorder() {
        SetErrorDisplay([this](const std::string& t) { errors.push_back(t); });
    }
    ~ErrorRecorder() { SetErrorDisplay(nullptr); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    std::vector<std::string> errors;
};

}  // namespace olv::test
